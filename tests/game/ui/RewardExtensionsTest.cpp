/*
 * Claims hand-made offer lines through RewardExtensions and checks what reaches the currency
 * store, the storage queues in the prefs and the scene. Currency lines are credited within the
 * call, while item lines put pieces under the spawn object that fly to a matching target and are
 * granted on landing, or at once when there is no target. The fixture writes each Currency::Added
 * signal into one list of strings, so a test can compare order, amount, source and purchase flag
 * together. Tests step frames to look just before and just after a landing. The last test covers
 * the sale's boost, which depends on the clock the fixture sets.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/device/Clocks.h"
#include "engine/time/DateTime.h"
#include "game/board/Item.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/core/Tools.h"
#include "game/economy/Currency.h"
#include "game/offers/BlackFriday.h"
#include "game/offers/OfferItem.h"
#include "game/offers/VipController.h"
#include "game/ui/RewardExtensions.h"
#include "game/ui/TargetForFly.h"
#include "tests/support/GameFixture.h"

using engine::GameObject;

namespace {

OfferItem currency(ItemType type, int count) {
    return OfferItem(type, "", count, false);
}
// EXPECT is used because gtest's ASSERT macros need a void function; a failed load is reported
// with its path and the line is still returned with a null item.
OfferItem item(const char* path, int count) {
    OfferItem line;
    line.item = engine::DataAssets::Load<Item>(path);
    line.count = count;
    EXPECT_NE(line.item, nullptr) << path;
    return line;
}

// A run without the start-up scenes, on a small canvas of our own: the spot a reward is won at, and
// the targets a test puts up.
class RewardExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sale test relies on this date for its unboosted half and then moves the clock to a
        // November day itself.
        engine::Clocks::SetUtcNow(engine::DateTime(2024, 3, 4, 10, 0, 0));
        spawn->transform().setPosition({300, 400, 0});
    }

    TargetForFly* target(ItemType type, engine::Vector3 at) {
        // The scope stays open until the return, so position and type are both set by the time it
        // closes.
        engine::App::BuildScope building;
        auto* go = GameObject::Create("Target", canvas);
        go->transform().setPosition(at);
        auto* t = go->AddComponent<TargetForFly>();
        t->type = type;
        return t;
    }
    // Counts 60 frames to a second. Adding 0.5 before the cast rounds to the nearest frame, so 1.2
    // gives 72 and 0.1 gives 6 even if the product falls a hair short of the whole number.
    void seconds(double s) { app.runFrames(static_cast<int>(s * 60 + 0.5)); }
    // A key that was never written reads as an empty string, which is how the tests see that
    // nothing has been queued.
    std::string stored(const char* key) { return app.prefs().GetString(key, ""); }
    // Flying pieces are counted as children of the spawn object, so nothing else may be parented
    // to it.
    int pieces() const { return static_cast<int>(spawn->childCount()); }

    // Declared first, so the app is there before the objects below are created and outlives them
    // when the fixture is torn down.
    engine::App app{testing_support::quietOptions()};
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* spawn = GameObject::Create("RewardsSpawn", canvas);
    std::vector<std::string> added;
    // Declared after the list its callback writes to, so the subscription is destroyed before the
    // list. An entry reads like "Coin 50 Offer purchased", the last word being there only for a
    // purchase.
    engine::Subscription onAdded =
        Currency::Added().Subscribe([this](ItemType t, int c, const std::string& src, bool purchased) {
            added.push_back(ItemTypeNames::ToString(t) + " " + std::to_string(c) + " " + src +
                            (purchased ? " purchased" : ""));
        });
};

TEST_F(RewardExtensionsTest, CurrenciesAreAddedAtOnceAndAnItemFliesAndIsGrantedOnLanding) {
    target(ItemType::Tool, {540, 200, 0});  // the board
    // The starting balance is not assumed to be zero, so the later check is made against this
    // value plus 50.
    const int coins = Currency::GetValue(ItemType::Coin);
    // The item stands between the two currencies to show that its flight does not hold back the
    // gem line after it.
    const std::vector<OfferItem> rewards{currency(ItemType::Coin, 50), item("Items/Tool_2", 1),
                                         currency(ItemType::Gem, 7)};

    EXPECT_TRUE(RewardExtensions::Claim(rewards, &spawn->transform(), "Offer", true));
    EXPECT_EQ(added, (std::vector<std::string>{"Coin 50 Offer purchased", "Gem 7 Offer purchased"}));
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + 50);
    ASSERT_EQ(pieces(), 1) << "one flight, from where the reward was won";
    GameObject* piece = spawn->child(0);
    EXPECT_EQ(piece->transform().position(), engine::Vector3(300, 400, 0)) << "no random offset";
    EXPECT_EQ(stored("STORAGE_ITEMS"), "");

    // 72 frames here and 6 more below put the landing between frame 72 and frame 78; a change to
    // the flight time has to keep within that or move both numbers.
    seconds(1.2);
    EXPECT_EQ(stored("STORAGE_ITEMS"), "") << "not before it lands";
    seconds(0.1);
    EXPECT_EQ(stored("STORAGE_ITEMS"), "Tool_2") << "a board item waits in the storage queue";
    EXPECT_EQ(pieces(), 0) << "the landed piece is gone";
    // Still the two signals from the claim itself: landing a tool queues an item and adds no
    // currency.
    EXPECT_EQ(added.size(), 2u);
}

TEST_F(RewardExtensionsTest, AnItemLineFliesOnePiecePerCountAndACurrencyItemAddsItsAmountOnLanding) {
    target(ItemType::Coin, {900, 1800, 0});
    Item* coinItem = engine::DataAssets::Load<Item>("Items/Coin_3");
    ASSERT_NE(coinItem, nullptr);
    const int coins = Currency::GetValue(ItemType::Coin);

    EXPECT_TRUE(
        RewardExtensions::Claim({item("Items/Coin_3", 2)}, &spawn->transform(), "achievement", false));
    EXPECT_EQ(pieces(), 2);
    EXPECT_TRUE(added.empty());
    seconds(1.3);
    // Signals raised on landing carry the source "Claim", not the "achievement" passed in. Each
    // piece adds the item's own count, so a line of 2 gives two equal signals rather than one
    // doubled amount.
    const std::string each = "Coin " + std::to_string(coinItem->count) + " Claim";
    EXPECT_EQ(added, (std::vector<std::string>{each, each}));
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + 2 * coinItem->count);

    added.clear();
    // Set before the claim and left on through the landing, so the doubling holds whichever of the
    // two moments reads it.
    VipController::vip(true);
    RewardExtensions::Claim({item("Items/Coin_3", 1)}, &spawn->transform(), "achievement", false);
    seconds(1.3);
    EXPECT_EQ(added, (std::vector<std::string>{"Coin " + std::to_string(2 * coinItem->count) + " Claim"}))
        << "twice the coins for a VIP";
}

TEST_F(RewardExtensionsTest, WithoutATargetAnItemIsGrantedAtOnce) {
    Item* gemItem = engine::DataAssets::Load<Item>("Items/Gem_1");
    ASSERT_NE(gemItem, nullptr);
    const std::vector<OfferItem> rewards{item("Items/Gem_1", 1), item("Items/Tool_2", 1),
                                         item("Events/Items/1_Birthday/BPAnimals_1", 1)};

    // The result is true although no target is up: an ordinary item line counts even when it is
    // granted without a flight.
    EXPECT_TRUE(RewardExtensions::Claim(rewards, &spawn->transform(), "GoldenPass", false));
    EXPECT_EQ(added, (std::vector<std::string>{"Gem " + std::to_string(gemItem->count) + " Claim"}));
    EXPECT_EQ(stored("STORAGE_ITEMS"), "Tool_2");
    EXPECT_EQ(stored("STORAGE_ITEMS_EVENT"), "BPAnimals_1") << "an event item waits for the event board";
    app.runFrames(1);
    EXPECT_EQ(pieces(), 0);

    // A target destroyed since counts as none.
    TargetForFly* board = target(ItemType::Tool, {540, 200, 0});
    // The component is destroyed with its object, so the next claim has to notice that the tool
    // target is gone and grant directly.
    engine::DestroyImmediate(board->gameObject());
    RewardExtensions::Claim({item("Items/Tool_2", 1)}, &spawn->transform(), "GoldenPass", false);
    // The first Tool_2 is left from the claim above; a further grant is appended after a comma and
    // duplicates are kept.
    EXPECT_EQ(stored("STORAGE_ITEMS"), "Tool_2,Tool_2") << "the newest last";
}

TEST_F(RewardExtensionsTest, InfiniteEnergyLinesAddCountTimesThreeHundredSecondsNeverAnAmount) {
    // Even with targets for them up, nothing flies: the period starts at once.
    target(ItemType::Energy, {900, 1800, 0});
    target(ItemType::InfiniteEnergy, {900, 1800, 0});
    int infinite = 0;
    Event_CallBack onInfinite{[&](const std::any&) { ++infinite; }};
    engine::Subscription bus =
        EventManager::GetInstance().AddEventListener(CustomEventType::INFINITE, onInfinite);
    // Read once before the loop. No frames run between the cases, so the period ends can be
    // compared exactly with this value plus an offset.
    const int now = Tools::GetTimeStamp();

    struct Case {
        const char* what;
        OfferItem line;
        int story, event;  // the periods' ends after the line, from now
    };
    // The cases build on each other, so their order matters. 2 lines give 2 * 300 = 600 and one
    // more gives 900; 3 of InfiniteEnergy2 fill a separate period to 900 without touching the
    // first; the item line adds 300 to the first, making 1200. The last two must leave both ends
    // as they were.
    const Case cases[] = {
        {"2 of InfiniteEnergy", currency(ItemType::InfiniteEnergy, 2), 600, 0},
        {"a running period lengthens", currency(ItemType::InfiniteEnergy, 1), 900, 0},
        {"3 of InfiniteEnergy2", currency(ItemType::InfiniteEnergy2, 3), 900, 900},
        {"an item line counts its lines, not the item's own count", item("Items/InfiniteEnergy_2", 1), 1200,
         900},
        {"a count of 0", currency(ItemType::InfiniteEnergy2, 0), 1200, 900},
        {"a negative count", currency(ItemType::InfiniteEnergy, -4), 1200, 900},
    };
    int expectedSignals = 0;
    for (const Case& c : cases) {
        EXPECT_FALSE(RewardExtensions::Claim({c.line}, &spawn->transform(), "Tier", false)) << c.what;
        EXPECT_EQ(Currency::InfiniteEnergyTime(), now + c.story) << c.what;
        // The second period's end is 0 until it is first granted, so 0 is compared as it is
        // instead of having the current time subtracted.
        EXPECT_EQ(Currency::InfiniteEnergyTime2() == 0 ? 0 : Currency::InfiniteEnergyTime2() - now, c.event)
            << c.what;
        // One signal per line that adds time, whatever its count; zero and negative counts raise
        // none.
        if (c.line.count > 0) ++expectedSignals;
        EXPECT_EQ(infinite, expectedSignals) << c.what;
    }
    EXPECT_TRUE(added.empty()) << "no amount of either";
    EXPECT_EQ(pieces(), 0);
    // The pref holds the end of the period as a timestamp, not an amount: 300 seconds for each of
    // the 2 + 1 + 1 counted lines.
    EXPECT_EQ(app.prefs().GetInt("CURRENCY_InfiniteEnergy", 0), now + 1200);
}

TEST_F(RewardExtensionsTest, NoRewardsGrantNothing) {
    EXPECT_FALSE(RewardExtensions::Claim(nullptr, &spawn->transform(), "achievement", false));
    EXPECT_FALSE(
        RewardExtensions::Claim(std::vector<OfferItem>{}, &spawn->transform(), "achievement", false));
    // A null starting point is accepted here because no piece needs a position. The false result
    // means no item was handed out, yet the 5 coins are still credited, as the check below shows.
    EXPECT_FALSE(RewardExtensions::Claim({currency(ItemType::Coin, 5)}, nullptr, "achievement", false))
        << "currency lines alone fly nothing";
    EXPECT_EQ(added, (std::vector<std::string>{"Coin 5 achievement"}));
}

TEST_F(RewardExtensionsTest, TheSaleBoostsGemLinesOnly) {
    const std::vector<OfferItem> lines{currency(ItemType::Gem, 7), currency(ItemType::Coin, 7)};
    auto off = RewardExtensions::Actualize(lines);
    ASSERT_EQ(off.size(), 2u);
    EXPECT_EQ(off[0].count, 7);
    EXPECT_FALSE(off[0].IsModified());

    engine::Clocks::SetUtcNow(engine::DateTime(2021, 11, 24, 12, 0, 0));
    // The sale's state is refreshed after the clock moves and before the lines are actualized
    // again.
    BlackFriday::Instance().Refresh();
    ASSERT_TRUE(BlackFriday::Instance().IsActive());
    auto on = RewardExtensions::Actualize(lines);
    // The boost is 30 percent, as 100 becoming 130 shows below; 7 * 1.3 = 9.1 gives a whole 9.
    EXPECT_EQ(on[0].count, 9);
    EXPECT_TRUE(on[0].IsModified());
    EXPECT_EQ(on[1].count, 7);
    EXPECT_FALSE(on[1].IsModified());
    EXPECT_EQ(RewardExtensions::IncreaseGemsCurrency(currency(ItemType::Gem, 100)).count, 130);
}

}  // namespace
