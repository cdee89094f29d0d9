#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/InventoryController.h"
#include "game/board/StorageController.h"
#include "game/economy/Currency.h"
#include "game/economy/IAPController.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPass.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassPopup.h"
#include "game/offers/GoldenPassReward.h"
#include "game/offers/GoldenPassRewardIcon.h"
#include "game/offers/GoldenPassRewardItem.h"
#include "game/offers/GoldenPassRewardLevel.h"
#include "game/offers/VipController.h"
#include "game/progression/RoomUI.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using engine::AnalyticsSinkStandIn;
using engine::Clocks;
using engine::GameObject;
using engine::PublisherSdkStandIn;

namespace {

bool shown(const GameObject* go) {
    return go && go->activeInHierarchy();
}
template <class T>
bool shown(const engine::Ref<T>& ref) {
    if constexpr (std::is_same_v<T, GameObject>)
        return shown(ref.get());
    else
        return ref && shown(ref->gameObject());
}

// The game in the birthday party's room on Wednesday 13 March 2024, with its pass at level 0. The
// shipped pass climbs 5 stars to level 1 and 10 a level after that, up to level 30.
class PassWindow : public testing_support::GameFixture {
protected:
    void launch() {
        start();
        Clocks::SetZoneOffsetSeconds(0);
        Clocks::SetUtcNow({2024, 3, 13, 12, 0, 0});
        app->prefs().SetInt("taskTotalNum", 15);
        ASSERT_TRUE(runUntilScene("0_Main"));
        app->advance(2);
        ASSERT_TRUE(EventController::instance()->EventActive);
        enterEvent();
    }
    // The game closed and started again a minute later.
    void relaunch() {
        stop();
        start();
        Clocks::SetZoneOffsetSeconds(0);
        Clocks::SetUtcNow({2024, 3, 13, 12, 1, 0});
        ASSERT_TRUE(runUntilScene("0_Main"));
        app->advance(2);
        ASSERT_TRUE(EventController::instance()->EventActive);
        enterEvent();
    }
    void enterEvent() {
        ASSERT_TRUE(testing_support::tapObject(*app, RoomUI::instance()->_eventButton->gameObject()));
        app->advance(2);
        ASSERT_TRUE(EventController::isEvent());
    }
    // As tasks pay them.
    void earnStarsTo(int level) {
        Currency::AddGoldenStars(
            GoldenPassController::goldenStarsSumToLevel(level) - Currency::GetValue(ItemType::GoldenStar),
            "Task");
        ASSERT_EQ(GoldenPassController::level(), level);
    }
    static Popup* popup(const char* name) { return UIController::popups().find(name); }
    static GoldenPassPopup& window() { return *popup("GoldenPassPopup")->GetComponent<GoldenPassPopup>(); }
    static bool open(const char* name) { return popup(name)->gameObject()->activeSelf(); }
    // Opens the pass from the room screen's pass button and lets its animation play out.
    void openPass() {
        app->advance(0.5);
        if (open("ActivityPopup")) {  // the gift that levels 2 and 5 of the pass bring
            ASSERT_TRUE(testing_support::tapObject(
                *app, popup("ActivityPopup")->gameObject()->child("Tween/Header/CloseButton")));
            app->advance(1);
        }
        ASSERT_TRUE(testing_support::tapObject(*app, RoomUI::instance()->_goldenStarsButton->gameObject()));
        app->advance(4.5);
        ASSERT_TRUE(open("GoldenPassPopup"));
    }
    void closePass() {
        ASSERT_TRUE(testing_support::tapObject(
            *app, popup("GoldenPassPopup")->gameObject()->child("Tween/Header/CloseButton")));
        app->advance(1);
        ASSERT_FALSE(open("GoldenPassPopup"));
    }
    static GoldenPassReward* reward(int id) {
        for (GoldenPassReward* r : GoldenPass::rewards_())
            if (r->id == id) return r;
        return nullptr;
    }
    static GoldenPassReward* first(int level, bool free, GoldenPassRewardType type) {
        for (GoldenPassReward* r : GoldenPass::rewards_())
            if (r->level == level && r->free == free && r->type == type) return r;
        return nullptr;
    }
    static GoldenPassRewardItem* slot(GoldenPassReward* r) { return r ? r->rewardItem.get() : nullptr; }
    // Drags the ladder as a finger would until the object stands inside the list, then taps it.
    void tapInList(GameObject* go) {
        ASSERT_NE(go, nullptr);
        GameObject* viewport = window().contentAll->parent();
        for (int i = 0; i < 30; ++i) {
            const engine::Rect v = viewport->transform().worldRect();
            const engine::Rect r = go->transform().worldRect();
            if (r.y >= v.y + 20 && r.yMax() <= v.yMax() - 20) break;
            const float x = v.x + 40;  // beside the slots, on the row
            const bool below = r.y < v.y + 20;
            const float step =
                std::min(500.0f, std::abs(below ? v.y + 20 - r.y : r.yMax() - v.yMax() + 20) + 60);
            const float from = below ? v.y + 100 : v.yMax() - 100;
            testing_support::drag(*app, {x, from}, {x, below ? from + step : from - step}, 30);
            app->advance(1.5);
        }
        ASSERT_TRUE(testing_support::tapObject(*app, go));
        app->advance(0.2);
    }
    int storageHolds(const std::string& itemId) const {
        int n = 0;
        for (const auto* list : {&StorageController::itemsIds(), &StorageController::itemsEventIds()})
            n += static_cast<int>(std::count(list->begin(), list->end(), itemId));
        return n;
    }
};

// The player's road: stars raise the pass, the window shows the free reward to claim and pays it once,
// a golden reward leads to the pass's purchase, which the pay service takes, and then pays too.
TEST_F(PassWindow, EarnOpenClaimBuyAndClaimAGoldenReward) {
    launch();
    earnStarsTo(1);
    openPass();
    GoldenPassRewardItem* freeSlot = slot(reward(1));  // level 1: 50 coins
    GoldenPassRewardItem* paidSlot = slot(reward(2));  // level 1: 20 event energy, golden
    ASSERT_NE(freeSlot, nullptr);
    ASSERT_NE(paidSlot, nullptr);
    ASSERT_EQ(freeSlot->rewardTr->childCount(), 1u);
    EXPECT_EQ(freeSlot->rewardTr->child(0)->GetComponent<GoldenPassRewardIcon>()->countText->text, "x50");
    EXPECT_TRUE(shown(freeSlot->claimButton));
    EXPECT_FALSE(shown(freeSlot->lockGO));
    EXPECT_TRUE(shown(paidSlot->lockGO));
    EXPECT_FALSE(shown(paidSlot->claimButton));
    EXPECT_EQ(window().levelText->text, "2") << "the level being climbed to";

    const int coins = Currency::GetValue(ItemType::Coin);
    tapInList(freeSlot->claimButton.get());
    EXPECT_FALSE(shown(freeSlot->claimButton));
    EXPECT_TRUE(shown(freeSlot->claimedGO)) << "the claimed mark shows at once";
    freeSlot->claimClick();  // a second tap in the same frame as the hiding
    app->advance(2);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + 50);
    EXPECT_EQ(app->prefs().GetInt("GOLDEN_PASS_REWARD_1_CLAIMED", 0), 1);

    // the golden reward leads to the purchase: the pay service answers, the grant path buys the pass
    tapInList(paidSlot->gameObject());
    ASSERT_TRUE(open("BuyGoldenPassPopup"));
    GameObject* pay = popup("BuyGoldenPassPopup")->gameObject()->child("Tween/PayButton");
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->child("Price")->GetComponent<engine::Text>()->text, "￥30");
    ASSERT_TRUE(testing_support::tapObject(*app, pay));
    app->advance(2);
    ASSERT_TRUE(GoldenPassController::isBought());
    ASSERT_FALSE(IAPController::grants().empty());
    EXPECT_EQ(IAPController::grants().back().id, "golden_pass");
    EXPECT_TRUE(IAPController::grants().back().isPurchase);
    EXPECT_FALSE(open("BuyGoldenPassPopup"));
    EXPECT_TRUE(open("GoldenPassPopup")) << "the pass window shows again, its slots refreshed";
    EXPECT_FALSE(shown(paidSlot->lockGO));
    EXPECT_TRUE(shown(paidSlot->claimButton));
    EXPECT_FALSE(shown(window().buyButton));

    const int energy = Currency::GetValue(ItemType::EventEnergy);
    tapInList(paidSlot->claimButton.get());
    app->advance(2);
    EXPECT_EQ(Currency::GetValue(ItemType::EventEnergy), energy + 20);
    EXPECT_TRUE(reward(2)->claimed());
    closePass();
    app->runFrames(1);
    EXPECT_EQ(AnalyticsSinkStandIn::current().count("GoldenPassItemClaim"), 2);
}

// Levels not reached and tracks not open pay nothing, however the claim is asked for; a restart with a
// claimed item still in flight brings the item once and leaves the reward claimed.
TEST_F(PassWindow, EachRewardPaysOnceAndOnlyOnceReached) {
    launch();
    earnStarsTo(10);
    openPass();
    GoldenPassReward* chest = first(10, true, GoldenPassRewardType::Item);
    GoldenPassReward* ahead = first(11, true, GoldenPassRewardType::EventEnergy);
    GoldenPassReward* golden = first(10, false, GoldenPassRewardType::Gem);
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(golden, nullptr);
    const int energy = Currency::GetValue(ItemType::EventEnergy), gems = Currency::GetValue(ItemType::Gem);
    for (GoldenPassReward* r : {ahead, golden}) {
        EXPECT_FALSE(shown(slot(r)->claimButton)) << r->id;
        slot(r)->claimClick();
        EXPECT_FALSE(r->claimed()) << r->id;
    }
    EXPECT_EQ(Currency::GetValue(ItemType::EventEnergy), energy);
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems);

    const int before = storageHolds("Chest_2");
    tapInList(slot(chest)->claimButton.get());
    EXPECT_TRUE(chest->claimed());
    relaunch();  // the chest was still on its way to the board
    EXPECT_EQ(storageHolds("Chest_2"), before + 1);
    openPass();
    GoldenPassReward* again = first(10, true, GoldenPassRewardType::Item);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->claimed());
    EXPECT_TRUE(shown(slot(again)->claimedGO));
    EXPECT_FALSE(shown(slot(again)->claimButton));
    slot(again)->claimClick();
    app->advance(2);
    EXPECT_EQ(storageHolds("Chest_2"), before + 1);
}

// The first showing fills the rows reached and moves the highlight to the next level; a showing with
// no new level animates nothing; at the last level the highlight stays there and the bundle unlocks.
TEST_F(PassWindow, TheLadderFollowsTheLevelsReached) {
    launch();
    openPass();
    EXPECT_EQ(GoldenPassPopup::activeLevel(), 1) << "the first showing runs at level 0 too";
    ASSERT_EQ(window().rowCount(), 31);
    EXPECT_FLOAT_EQ(window().row(0)->levelBgFill->fillAmount(), 1);
    EXPECT_FLOAT_EQ(window().row(1)->levelBgFill->fillAmount(), 0);
    EXPECT_TRUE(shown(window().row(1)->lineActive1));
    EXPECT_FALSE(shown(window().row(0)->levelText)) << "level 0 has no number";
    // level 12 holds two free rewards: its free group shows both, one over the other
    EXPECT_EQ(window().row(12)->freeGroup->childCount(), 2u);
    EXPECT_EQ(window().row(12)->paidGroup->childCount(), 1u);
    EXPECT_FLOAT_EQ(window().row(12)->transform().sizeDelta.y, 500);
    closePass();

    openPass();  // nothing new
    EXPECT_EQ(GoldenPassPopup::activeLevel(), 1);
    closePass();

    earnStarsTo(4);
    openPass();
    EXPECT_EQ(GoldenPassPopup::activeLevel(), 5);
    for (int i = 0; i <= 4; ++i) EXPECT_FLOAT_EQ(window().row(i)->levelBgFill->fillAmount(), 1) << i;
    EXPECT_FLOAT_EQ(window().row(5)->levelBgFill->fillAmount(), 0);
    // the row above the next level stands at the list's top
    const engine::Rect list = window().contentAll->parent()->transform().worldRect();
    EXPECT_NEAR(window().row(4)->transform().worldRect().yMax(), list.yMax(), 2);
    closePass();

    earnStarsTo(30);
    EXPECT_EQ(Currency::GetValue(ItemType::GoldenStar), GoldenPassController::goldenStarsSumToLevel(30));
    openPass();
    EXPECT_EQ(GoldenPassPopup::activeLevel(), 30);
    EXPECT_FALSE(shown(window().fbLockIcon));
    closePass();
    openPass();
    EXPECT_EQ(GoldenPassPopup::activeLevel(), 30);
}

// The full bundle pays once, at the last level with the pass bought; short of it the levels left float
// up; without the pass nothing happens.
TEST_F(PassWindow, TheFullBundleWaitsForTheLastLevelAndThePass) {
    launch();
    openPass();
    ASSERT_TRUE(shown(window().fbClaimButton));
    const int gems = Currency::GetValue(ItemType::Gem), coins = Currency::GetValue(ItemType::Coin);
    window().claimFullBundle();  // not bought
    EXPECT_FALSE(shown(window().fbLevelsLeftText));

    GoldenPassController::buyGoldenPass();
    app->advance(1);
    earnStarsTo(26);
    window().claimFullBundle();
    EXPECT_TRUE(shown(window().fbLevelsLeftText));
    EXPECT_EQ(window().fbLevelsLeftText->text, "4 levels left");
    app->advance(2.5);
    EXPECT_FALSE(shown(window().fbLevelsLeftText)) << "the hint fades out and goes";
    EXPECT_FALSE(GoldenPassController::fullBundleClaimed());

    earnStarsTo(30);
    closePass();
    openPass();
    const int before = storageHolds("FancyChest_2");
    window().claimFullBundle();
    window().claimFullBundle();  // a double tap
    app->advance(2);
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems + 50);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + 500);
    EXPECT_EQ(storageHolds("FancyChest_2"), before + 1);
    EXPECT_TRUE(GoldenPassController::fullBundleClaimed());
    EXPECT_TRUE(shown(window().fbClaimedIcon));
    EXPECT_FALSE(shown(window().fbLockIcon));
    EXPECT_FALSE(shown(window().fbClaimButton));
    app->runFrames(1);
    EXPECT_EQ(AnalyticsSinkStandIn::current().count("ClaimFullBundle"), 1);
}

// A second payment for the pass (an order the pay service reports as unfinished) adds no more cap,
// slots or energy.
TEST_F(PassWindow, ASecondPaymentOfThePassGivesNothingMore) {
    launch();
    IAPController* iap = IAPController::instance();
    iap->OnOnPurchaseByID("golden_pass", true, false);
    ASSERT_TRUE(GoldenPassController::isBought());
    const int slots = InventoryController::slotsCount();
    const int energy = Currency::GetValue(ItemType::Energy);
    EXPECT_EQ(iap->OnLostOrder(301, "T-2"), IAPController::LostOrder::Granted);
    EXPECT_EQ(InventoryController::slotsCount(), slots);
    EXPECT_EQ(Currency::GetValue(ItemType::Energy), energy);
    EXPECT_EQ(Currency::maxEnergy(), 125);
}

// A VIP reward's VIP button leads to the VIP window; once VIP is bought there the pass shows again with
// the reward open to claim.
TEST_F(PassWindow, AVipRewardLeadsToTheVipWindowWhoseBuyingOpensIt) {
    launch();
    earnStarsTo(12);
    openPass();
    GoldenPassRewardItem* vipSlot = slot(reward(26));  // level 12: 5 gems, free, for VIPs
    ASSERT_NE(vipSlot, nullptr);
    EXPECT_TRUE(shown(vipSlot->lockGO));
    EXPECT_FALSE(shown(vipSlot->claimButton));
    tapInList(vipSlot->vipButton.get());
    app->advance(0.6);
    ASSERT_TRUE(open("VipPopup"));
    EXPECT_EQ(VipController::from(), "GoldenPass");

    ASSERT_TRUE(testing_support::tapObject(*app, popup("VipPopup")->gameObject()->child("Tween/PayButton")));
    app->advance(2);
    ASSERT_TRUE(VipController::vip());
    EXPECT_FALSE(open("VipPopup"));
    EXPECT_TRUE(open("GoldenPassPopup"));
    EXPECT_FALSE(shown(vipSlot->lockGO));
    EXPECT_FALSE(shown(vipSlot->vipButton));
    EXPECT_TRUE(shown(vipSlot->claimButton));
    const int gems = Currency::GetValue(ItemType::Gem);
    tapInList(vipSlot->claimButton.get());
    app->advance(2);
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems + 5);
}

// Levels 2 and 5 of the pass bring a gift popup with that level's rewards on both tracks, which leads
// to the pass where they are claimed; a level whose pass holds nothing opens no empty gift.
TEST_F(PassWindow, TheGiftsOfLevelsTwoAndFiveShowTheirRewards) {
    launch();
    struct Gift {
        int level;
        const char* panel;
        std::vector<std::pair<std::string, std::string>> rewards;  // count, track
    };
    const Gift gifts[] = {
        {2, "ActivityPanel0", {{"x10", "Free"}, {"x5", "Golden"}}},  // event coins; gems
        {5, "ActivityPanel1", {{"x20", "Free"}, {"x1", "Golden"}}},  // event coins; an inventory slot
    };
    GameObject* gift = popup("ActivityPopup")->gameObject();
    for (const Gift& g : gifts) {
        SCOPED_TRACE(g.level);
        earnStarsTo(g.level);
        app->advance(0.6);
        ASSERT_TRUE(open("ActivityPopup"));
        GameObject* panel = gift->child(std::string("Tween/") + g.panel);
        ASSERT_TRUE(shown(panel));
        GameObject* row = panel->child("Rewards");
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->childCount(), g.rewards.size());
        for (std::size_t i = 0; i < g.rewards.size(); ++i) {
            GameObject* slot = row->child(static_cast<int>(i));
            ASSERT_EQ(slot->child("RewardTr")->childCount(), 1u);
            auto* icon = slot->child("RewardTr")->child(0)->GetComponent<GoldenPassRewardIcon>();
            EXPECT_EQ(icon->countText->text, g.rewards[i].first) << i;
            EXPECT_EQ(slot->child("Track")->GetComponent<engine::Text>()->text, g.rewards[i].second) << i;
            EXPECT_FALSE(shown(slot->child("Claimed"))) << i;
        }
        ASSERT_TRUE(testing_support::tapObject(*app, panel->child("PassButton")));
        app->advance(4.5);
        EXPECT_FALSE(open("ActivityPopup"));
        EXPECT_TRUE(open("GoldenPassPopup"));
        closePass();
    }

    // the gift again from its button, a reward claimed in the meantime marked
    reward(3)->claimed(true);  // level 2's event coins
    ASSERT_TRUE(testing_support::tapObject(*app, RoomUI::instance()->activityButton1->gameObject()));
    app->advance(0.6);
    ASSERT_TRUE(open("ActivityPopup"));
    GameObject* row = gift->child("Tween/ActivityPanel0/Rewards");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->childCount(), 2u) << "filled afresh, not twice";
    EXPECT_TRUE(shown(row->child(0)->child("Claimed")));
    EXPECT_FALSE(shown(row->child(1)->child("Claimed")));
    ASSERT_TRUE(testing_support::tapObject(*app, gift->child("Tween/Header/CloseButton")));
    app->advance(1);
    ASSERT_FALSE(open("ActivityPopup"));

    auto& rewards = GoldenPass::rewards_();
    std::erase_if(rewards, [](const GoldenPassReward* r) { return r->level == 2; });
    ASSERT_TRUE(testing_support::tapObject(*app, RoomUI::instance()->activityButton1->gameObject()));
    app->advance(0.6);
    EXPECT_FALSE(open("ActivityPopup")) << "no reward of level 2: no gift to show";
    RoomUI::instance()->RefreshActivity();
    EXPECT_FALSE(shown(RoomUI::instance()->activityButton1->gameObject())) << "nor a button for it";
    EXPECT_TRUE(shown(RoomUI::instance()->activityButton2->gameObject()));
}

// The pass window's badge and stars name the level being climbed to as the header's star counter does:
// the next level and the stars towards it, "Max" and "1/1" once the last is reached.
TEST_F(PassWindow, TheWindowAndTheStarCounterNameTheSameLevel) {
    launch();
    Currency* counter = nullptr;
    for (const auto& c : Currency::currenciesList())
        if (c && c->gameObject()->activeInHierarchy()) counter = c.get();
    ASSERT_NE(counter, nullptr) << "the event's header shows the star counter";
    struct Case {
        int level, extraStars;
        const char* badge;
        const char* stars;
    };
    for (const Case& c : {Case{0, 3, "1", "3/5"}, Case{1, 0, "2", "0/10"}, Case{4, 7, "5", "7/10"},
                          Case{30, 0, "Max", "1/1"}}) {
        SCOPED_TRACE(c.level);
        earnStarsTo(c.level);
        Currency::AddGoldenStars(c.extraStars, "Task");
        openPass();
        EXPECT_EQ(window().levelText->text, c.badge);
        EXPECT_EQ(window().starsText->text, c.stars);
        EXPECT_EQ(counter->levelText->text, c.badge);
        EXPECT_EQ(counter->valueText->text, c.stars);
        closePass();
    }
}

// The next event's pass gets its own ladder, its claims and highlight from the start.
TEST_F(PassWindow, TheNextEventShowsItsOwnPass) {
    launch();
    earnStarsTo(2);
    openPass();
    EXPECT_EQ(slot(reward(1))->reward->id, 1);
    closePass();
    Clocks::SetUtcNow({2024, 3, 18, 0, 0, 0});  // the party ends on Monday
    app->advance(2);
    ASSERT_FALSE(EventController::instance()->EventActive);
    EXPECT_EQ(GoldenPassPopup::activeLevel(), 0);
    Clocks::SetUtcNow({2024, 3, 20, 0, 0, 1});  // and the garden party starts two days on
    app->advance(3);
    ASSERT_TRUE(EventController::instance()->EventActive);
    ASSERT_EQ(EventController::currentEventId(), 2);
    enterEvent();
    openPass();
    GoldenPassRewardItem* levelOne =
        window().row(1)->freeGroup->child(0)->GetComponent<GoldenPassRewardItem>();
    ASSERT_NE(levelOne->reward, nullptr);
    EXPECT_EQ(levelOne->reward->id, 101);
    EXPECT_FALSE(shown(levelOne->claimButton)) << "the new pass starts at level 0";
}

}  // namespace
