/*
 * Checks the catalog's record of each item's discovery and reward, the payment of those rewards,
 * the saved chip id list and the source arrow. The tests start the real main scene, change state
 * through ItemsController and compare it with the raw values in the preferences and with the badge
 * refreshes they caught. Starting values must be written between start() and the loading of the
 * main scene. After restart() items are fetched again by id, because persistence is judged by what
 * the new run loads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/ui/Badge.h"
#include "game/ui/BaseSprite.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PackageWindows.h"
#include "tests/support/UiInput.h"

namespace {

// The catalog as the main scene holds it, on the shipped content.
class ItemsControllerTest : public testing_support::GameFixture {
protected:
    engine::App& bootWithoutCurrencies() {
        // start() has to come first, since it makes the preferences available, and the scene must
        // load last, so that it reads the values written here.
        start();
        // so every grant reads as the amount added
        for (const char* key : {"CURRENCY_Coin", "CURRENCY_Gem"}) app->prefs().SetInt(key, 0);
        app->prefs().SetInt("CHIP_LAST_ID", 0);  // a board saved empty: no start layout discovers items
        EXPECT_TRUE(runUntilScene("0_Main"));
        return *app;
    }
    ItemsController& catalog() {
        ItemsController* c = ItemsController::instance();
        // This EXPECT only records a failure; a null instance would still be dereferenced on the
        // return. Callers fetch the catalog through here every time, which also covers the new
        // instance after a restart.
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // The first catalog item with a discovery reward in that currency.
    static Item* rewarding(Item::RewardType currency, int skip = 0) {
        // skip goes down only on matching items, because && stops at the first false test. With
        // skip = 1 the first match compares 1 with 0 and moves on, and the second compares 0 with
        // 0 and is returned. The result is null when there are too few matches, so callers must
        // check it.
        for (Item* it : ItemsController::items())
            if (it->rewardValue > 0 && it->rewardType == currency && skip-- == 0) return it;
        return nullptr;
    }
    // The default of -1 tells a key that was never written from a stored 0.
    int stored(const std::string& key) { return app->prefs().GetInt(key, -1); }
    // Called just before the steps being measured, so refreshes caused by booting are not in the
    // list.
    void listenToBadges() {
        badges.clear();
        badgeSub = Badge::Refreshed().Subscribe([this](BadgeType t) { badges.push_back(t); });
    }

    std::vector<BadgeType> badges;
    engine::Subscription badgeSub;
};

TEST_F(ItemsControllerTest, DiscoveredAndRewardTakenSurviveARestart) {
    bootWithoutCurrencies();
    Item* coinReward = rewarding(Item::RewardType::Coin);
    Item* gemReward = rewarding(Item::RewardType::Gem);
    ASSERT_NE(coinReward, nullptr);
    ASSERT_NE(gemReward, nullptr);
    // Copied by value because the item pointers are replaced after each restart, while ids and
    // amounts are still needed.
    const std::string coinId = coinReward->id, gemId = gemReward->id;
    const int coinValue = coinReward->rewardValue, gemValue = gemReward->rewardValue;

    EXPECT_FALSE(catalog().CanGetReward(coinReward));  // not discovered yet
    EXPECT_FALSE(catalog().PutReward(coinReward));
    listenToBadges();
    catalog().SetItemOpened(coinReward);
    catalog().SetItemOpened(gemReward);
    EXPECT_EQ(badges, (std::vector<BadgeType>{BadgeType::Book, BadgeType::Book}));
    EXPECT_EQ(stored("CHIPS_STATE_" + coinId), 1);

    // a second discovery writes nothing and refreshes no badge
    app->prefs().SetInt("CHIPS_STATE_" + coinId, 7);
    // The 7 planted above is a marker: had the second discovery written the state again, it would
    // be gone.
    badges.clear();
    catalog().SetItemOpened(coinReward);
    EXPECT_TRUE(badges.empty());
    EXPECT_EQ(stored("CHIPS_STATE_" + coinId), 7);
    // Puts the proper value back before the restart, which reads this key.
    app->prefs().SetInt("CHIPS_STATE_" + coinId, 1);

    restart();
    coinReward = ItemsController::GetItemByID(coinId);
    gemReward = ItemsController::GetItemByID(gemId);
    EXPECT_TRUE(catalog().IsItemOpened(coinReward));
    EXPECT_FALSE(catalog().IsItemReward(coinReward));
    EXPECT_TRUE(catalog().CanGetReward(coinReward));
    listenToBadges();
    EXPECT_TRUE(catalog().PutReward(coinReward));
    EXPECT_TRUE(catalog().PutReward(gemReward));
    EXPECT_FALSE(catalog().PutReward(coinReward));  // once only
    EXPECT_EQ(stored("CURRENCY_Coin"), coinValue);
    EXPECT_EQ(stored("CURRENCY_Gem"), gemValue);
    // Three calls but two refreshes: the refused second payment of the coin reward must not touch
    // the badges.
    EXPECT_EQ(badges, (std::vector<BadgeType>{BadgeType::All, BadgeType::All}));

    restart();
    coinReward = ItemsController::GetItemByID(coinId);
    EXPECT_TRUE(catalog().IsItemOpened(coinReward));
    EXPECT_TRUE(catalog().IsItemReward(coinReward));
    EXPECT_FALSE(catalog().CanGetReward(coinReward));
    // Discovery alone stored 1; with the reward taken as well the stored state is 3.
    EXPECT_EQ(stored("CHIPS_STATE_" + coinId), 3);
}

TEST_F(ItemsControllerTest, ARewardIsWaitingOnlyWhenDiscoveredNotTakenAndWorthSomething) {
    boot();
    // The second item keeps its default reward value, so it must be refused in every state, even
    // in state 1, where the first one is accepted.
    Item worth, nothing;
    worth.rewardValue = 5;
    const struct {
        int state;
        bool can;
    } rows[] = {{0, false}, {1, true}, {2, false}, {3, false}};
    for (auto r : rows) {
        // Passes the state in directly, so the rule is tested apart from anything the catalog has
        // stored.
        EXPECT_EQ(ItemsController::CanGetReward(&worth, r.state), r.can) << r.state;
        EXPECT_FALSE(ItemsController::CanGetReward(&nothing, r.state)) << r.state;
    }
    EXPECT_FALSE(ItemsController::CanGetReward(nullptr, 1));
}

TEST_F(ItemsControllerTest, AllRewardsArePaidWhenThePlayerTakesTheWindow) {
    bootWithoutCurrencies();
    Item* coins1 = rewarding(Item::RewardType::Coin);
    Item* coins2 = rewarding(Item::RewardType::Coin, 1);
    Item* gems = rewarding(Item::RewardType::Gem);
    Item* nothing = nullptr;
    for (Item* it : ItemsController::items())
        if (it->rewardValue == 0) nothing = it;
    ASSERT_TRUE(coins1 && coins2 && gems && nothing);
    for (Item* it : {coins1, coins2, gems, nothing}) catalog().SetItemOpened(it);
    // Marks the second coin reward as taken without paying it. The window must therefore show the
    // value of coins1 alone, not the sum of both.
    catalog().SetItemReward(coins2);  // taken before: not paid again

    int callbacks = 0;
    catalog().PutAllRewards([&] { ++callbacks; });
    app->runFrames(2);
    engine::GComponent* window = testing_support::openWindow("ui://CommonUI/RewardUI");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(testing_support::childAt(window, "coin/num")->text(), "x" + std::to_string(coins1->rewardValue));
    EXPECT_EQ(testing_support::childAt(window, "gem/num")->text(), "x" + std::to_string(gems->rewardValue));
    app->advance(2);
    // the window pays nothing by showing itself
    EXPECT_EQ(stored("CURRENCY_Coin"), 0);
    EXPECT_FALSE(catalog().IsItemReward(coins1));
    EXPECT_EQ(callbacks, 0);
    listenToBadges();
    // Tapping the mask is how the player takes the window. Closing, payment, marking and the
    // callback are all checked without advancing time afterwards.
    testing_support::tapGObject(*app, testing_support::childAt(window, "mask"));
    EXPECT_EQ(testing_support::openWindow("ui://CommonUI/RewardUI"), nullptr);
    EXPECT_EQ(stored("CURRENCY_Coin"), coins1->rewardValue);
    EXPECT_EQ(stored("CURRENCY_Gem"), gems->rewardValue);
    // The item worth nothing is marked as taken along with the others, so it no longer counts as
    // waiting.
    for (Item* it : {coins1, gems, nothing}) EXPECT_TRUE(catalog().IsItemReward(it)) << it->id;
    EXPECT_EQ(callbacks, 1);
    // One refresh for the whole batch, where separate PutReward calls give one each.
    EXPECT_EQ(badges, (std::vector<BadgeType>{BadgeType::All}));

    // nothing worth a coin left: no window, no callback
    Item* other = nullptr;
    for (Item* it : ItemsController::items())
        if (it->rewardValue == 0 && it != nothing) other = it;
    ASSERT_NE(other, nullptr);
    catalog().SetItemOpened(other);
    catalog().PutAllRewards([&] { ++callbacks; });
    app->runFrames(2);
    EXPECT_EQ(testing_support::openWindow("ui://CommonUI/RewardUI"), nullptr);
    EXPECT_EQ(callbacks, 1);
    // With no window there is nothing to take, so the worthless item stays unmarked.
    EXPECT_FALSE(catalog().IsItemReward(other));
}

// Two windows opened before either is taken, and a reward taken on its own meanwhile: each reward is
// paid once, by whichever way reaches it first.
TEST_F(ItemsControllerTest, RewardsWaitingInTwoWindowsArePaidOnce) {
    bootWithoutCurrencies();
    Item* coins = rewarding(Item::RewardType::Coin);
    Item* gems = rewarding(Item::RewardType::Gem);
    ASSERT_TRUE(coins && gems);
    catalog().SetItemOpened(coins);
    catalog().SetItemOpened(gems);
    catalog().PutAllRewards();
    catalog().PutAllRewards();
    app->runFrames(2);
    ASSERT_EQ(BaseSprite::openCount(), 2);
    EXPECT_TRUE(catalog().PutReward(gems));
    // Each pass looks up the window still open. Both were opened with the same rewards waiting,
    // and the gems have since been paid separately, so the first tap can add only the coins and
    // the second nothing.
    for (int i = 0; i < 2; ++i) {
        engine::GComponent* window = testing_support::openWindow("ui://CommonUI/RewardUI");
        ASSERT_NE(window, nullptr);
        testing_support::tapGObject(*app, testing_support::childAt(window, "mask"));
    }
    EXPECT_EQ(stored("CURRENCY_Coin"), coins->rewardValue);
    EXPECT_EQ(stored("CURRENCY_Gem"), gems->rewardValue);
    EXPECT_TRUE(catalog().IsItemReward(coins));
}

TEST_F(ItemsControllerTest, AFirstRunSavesChipIdsAfterAnEmptyEntry) {
    start();
    app->prefs().SetInt("CHIP_LAST_ID", 0);  // a board saved empty: no start layout adds ids
    ASSERT_TRUE(runUntilScene("0_Main"));
    // A save without ids reads as one empty entry, not as an empty list. That entry is kept, which
    // is why the joined string below starts with a comma.
    EXPECT_EQ(ItemsController::chipsIds(), (std::vector<std::string>{""}));
    ItemsController::saveChipsIds(0);
    ItemsController::saveChipsIds(12);
    EXPECT_EQ(app->prefs().GetString("CHIPS_IDS", "?"), ",0,12");
    restart();
    EXPECT_EQ(ItemsController::chipsIds(), (std::vector<std::string>{"", "0", "12"}));
    // The list now ends in 12 twice. Removing 12 drops one of them, so the stored string is back
    // to ",0,12".
    ItemsController::saveChipsIds(12);
    ItemsController::removeChipsIds(12);  // the first of equal entries goes
    ItemsController::removeChipsIds(99);  // an absent id changes nothing but is stored all the same
    EXPECT_EQ(app->prefs().GetString("CHIPS_IDS", "?"), ",0,12");
}

TEST_F(ItemsControllerTest, TheSourceArrowPulsesTwiceAndHides) {
    boot();
    engine::GameObject* arrow = catalog().sourceFindHelper.get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->activeSelf());
    // An odd starting scale, to show that the animation resets it to 1 instead of pulsing from
    // where it was.
    arrow->transform().localScale = {3, 3, 3};
    catalog().sourceFindHelperAnim();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_FLOAT_EQ(arrow->transform().localScale.x, 1.0f);
    double now = 0;
    // Takes seconds since the animation began and advances only the difference: asking for 1.4
    // after 0.7 moves the clock by 0.7.
    auto scaleAt = [&](double seconds) {
        app->advance(seconds - now);
        now = seconds;
        return arrow->transform().localScale.x;
    };
    // Each pulse takes 1.4 s, with its peak of 1.5 halfway: peaks at 0.7 and 2.1, rest at 1.4. The
    // second ends at 2.8, so by 2.9 the arrow must be hidden.
    EXPECT_NEAR(scaleAt(0.7), 1.5f, 0.02f);
    EXPECT_NEAR(scaleAt(1.4), 1.0f, 0.02f);
    EXPECT_NEAR(scaleAt(2.1), 1.5f, 0.02f);
    EXPECT_TRUE(arrow->activeSelf());
    scaleAt(2.9);
    EXPECT_FLOAT_EQ(arrow->transform().localScale.x, 1.0f);
    EXPECT_FALSE(arrow->activeSelf());
}

}  // namespace
