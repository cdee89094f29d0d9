/*
 * Checks what energy and coins cost in gems: the arithmetic of a bonus, the price ladder that
 * climbs through a day, the discounted charges of the sale, and the wrappers that pass a price on
 * and tell listeners. Each game case starts the app at a chosen local time. The shop cases then
 * set the gem balance, buy through the product and read the price paid as the drop in that
 * balance. Ladder and charges are kept in the preferences, so a later start on the same save shows
 * what was stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/Clocks.h"
#include "engine/assets/DataAssets.h"
#include "game/board/Chip.h"
#include "game/core/Timer.h"
#include "game/economy/Amount.h"
#include "game/economy/ChargeCounter.h"
#include "game/economy/CoinsProduct.h"
#include "game/economy/Currency.h"
#include "game/economy/EnergyProduct.h"
#include "game/economy/PriceDecorator.h"
#include "game/economy/PriceGems.h"
#include "game/offers/BlackFriday.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"

using engine::Clocks;
using engine::DateTime;

namespace {

// A day of the black-friday sale, and a day outside it.
const DateTime kSaleDay(2021, 11, 23, 10, 0, 0);
const DateTime kPlainDay(2026, 1, 5, 10, 0, 0);

class PriceGame : public testing_support::GameFixture {
protected:
    engine::Prefs& prefs() { return app->prefs(); }
    // Boots on a fresh save with the local clock (UTC zone) at `local`.
    void bootAt(DateTime local) {
        start();
        // The clock is set before the scene runs, so the loading game already sees the chosen day
        // when it judges the sale and the stored records.
        Clocks::SetZoneOffsetSeconds(0);
        // With a zone offset of zero the local and UTC readings are equal, so the ticks can be
        // relabelled as UTC unchanged.
        Clocks::SetUtcNow(DateTime(local.Ticks(), engine::DateTimeKind::Utc));
        ASSERT_TRUE(runUntilScene("0_Main"));
    }
    // The save is kept between the two runs, so prices and counts read afterwards come from stored
    // values.
    void restartAt(DateTime local) {
        stop();
        bootAt(local);
    }
    // Looked up at each call, so no test holds a product of an earlier run across a restart.
    static ProductBase& shopEnergy() { return *EnergyProduct::Products().at(true); }
    static int gems() { return Currency::GetValue(ItemType::Gem); }
    static int energy() { return Currency::GetValue(ItemType::Energy); }
    static bool shopOpen() { return UIController::popups().find("ShopPopup")->gameObject()->activeSelf(); }
};

// The bonus is a signed percentage: 15 with -20 gives 12. A bonus of 0 leaves no original to show,
// even when the type says sale.
TEST(AmountTest, CurrentAppliesTheBonusInWholeNumbersAndOriginalShowsOnlyWithABonus) {
    struct Case {
        Amount amount;
        int current;
        std::optional<int> original;
    } cases[] = {
        {Amount::CreateBlackFriday(15, -20), 12, 15},
        {Amount::CreateFirstPurchase(100, 30), 130, 100},
        {Amount::CreateFirstPurchase(7, 30), 9, 7},  // 9.1 truncated
        {Amount::CreateOriginal(15), 15, std::nullopt},
        {Amount(AmountType::BlackFriday, 15, 0), 15, std::nullopt},
        {Amount::CreateFirstPurchase(2'000'000'000, 30), 2'147'483'647, 2'000'000'000},  // saturates
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.amount.Current(), c.current);
        EXPECT_EQ(c.amount.Original(), c.original);
    }
}

// The rungs are 5, 10, 15, 20, 30, 40 and 50, and the last one repeats. A new day begins at 10
// instead of 5 after the purchases of the day before.
TEST_F(PriceGame, TheEnergyLadderClimbsWithEachPurchaseOfTheDayAndStartsOneRungUpTheNextDay) {
    bootAt(kPlainDay);
    Currency::SetValue(ItemType::Gem, 30);
    Currency::SetValue(ItemType::Energy, 0);
    EXPECT_EQ(shopEnergy().Price().Value().Current(), 5);
    EXPECT_EQ(shopEnergy().Purchase(), 100);
    EXPECT_EQ(gems(), 25);
    EXPECT_EQ(energy(), 100);
    EXPECT_EQ(shopEnergy().Price().Value().Current(), 10);
    EXPECT_EQ(prefs().GetInt("ENERGY_GEM_PRICE_COUNTER", -1), 1);
    // The day is stored as its midnight, although the purchase was made at ten.
    EXPECT_EQ(prefs().GetString("ENERGY_GEM_PRICE_DAY", ""), "2026-01-05 00:00:00");

    Currency::SetValue(ItemType::Gem, 1000);
    std::vector<int> paid;
    for (int i = 0; i < 7; ++i) {
        const int before = gems();
        ASSERT_TRUE(shopEnergy().Purchase());
        paid.push_back(before - gems());
    }
    // The first purchase already took the rung of 5, so these seven begin at 10 and reach 50
    // twice.
    EXPECT_EQ(paid, (std::vector<int>{10, 15, 20, 30, 40, 50, 50}));

    // the ladder is read from the save on the next day
    restartAt(kPlainDay.AddDays(1));
    Currency::SetValue(ItemType::Gem, 1000);
    EXPECT_EQ(shopEnergy().Price().Value().Current(), 10);
    ASSERT_TRUE(shopEnergy().Purchase());
    EXPECT_EQ(shopEnergy().Price().Value().Current(), 15);
    EXPECT_EQ(EnergyProduct::Products().at(false)->Price().Value().Current(), 15) << "one ladder for both";
}

// With 3 gems against a price of 5 the purchase returns no value. Neither the counter nor its day
// may be written, or a refused tap would make the next price higher.
TEST_F(PriceGame, ShortOfGemsTheShopOpensAndNothingIsPaidOrGranted) {
    bootAt(kPlainDay);
    Currency::SetValue(ItemType::Gem, 3);
    Currency::SetValue(ItemType::Energy, 0);
    EXPECT_EQ(shopEnergy().Purchase(), std::nullopt);
    EXPECT_TRUE(shopOpen());
    EXPECT_EQ(gems(), 3);
    EXPECT_EQ(energy(), 0);
    EXPECT_EQ(EnergyProduct::PriceCounter(), 0);
    EXPECT_FALSE(prefs().HasKey("ENERGY_GEM_PRICE_DAY"));
}

TEST_F(PriceGame, DuringTheSaleTheDaysChargesAreDiscountedAndThenThePriceIsFull) {
    bootAt(kSaleDay);
    ASSERT_TRUE(BlackFriday::Instance().IsActive());
    Currency::SetValue(ItemType::Gem, 1000);
    std::vector<int> paid;
    std::vector<AmountType> types;
    for (int i = 0; i < 6; ++i) {
        // The type is read before the purchase, because paying uses up the charge that decides it.
        types.push_back(shopEnergy().Price().Value().Type());
        const int before = gems();
        ASSERT_TRUE(shopEnergy().Purchase());
        paid.push_back(before - gems());
    }
    // 5, 10, 15, 20, 30 at 80 % rounded down; then 40 in full
    EXPECT_EQ(paid, (std::vector<int>{4, 8, 12, 16, 24, 40}));
    EXPECT_EQ(types.front(), AmountType::BlackFriday);
    EXPECT_EQ(types.back(), AmountType::Original);

    // coins: two charges, then the full price, and the count goes below zero
    auto config = engine::DataAssets::Load<CoinsConfig>("Configs/CoinsConfig");
    ASSERT_TRUE(config && !config->Products().empty());
    CoinsProduct& coins = *config->Products().front();
    std::vector<int> coinPaid;
    for (int i = 0; i < 3; ++i) {
        const int before = gems();
        // A purchase returns the number of coins granted.
        ASSERT_EQ(coins.Purchase(), coins.coinsValue());
        coinPaid.push_back(before - gems());
    }
    const int full = coins.gemsPrice();
    // The same whole-number rounding as in the price: the percentage is multiplied first, then the
    // division drops the fraction.
    EXPECT_EQ(coinPaid, (std::vector<int>{full * 80 / 100, full * 80 / 100, full}));
    EXPECT_EQ(CoinsProduct::counter().data()._left, -1);
    EXPECT_NE(prefs().GetString("charges_coins_data", "").find("\"_left\":-1"), std::string::npos);
}

// Outside the sale the count reads as 0 whatever the record holds, and setting it is ignored: the
// record keeps its 5 and nothing is saved.
TEST_F(PriceGame, ChargesCountOnlyDuringTheSale) {
    bootAt(kPlainDay);
    ChargeCounter counter("energy", 5);
    EXPECT_EQ(counter.Left(), 0);
    counter.Left(3);
    EXPECT_EQ(counter.data()._left, 5);
    EXPECT_FALSE(prefs().HasKey("charges_energy_data")) << "a full new record is stored at its first change";
}

TEST_F(PriceGame, AStoredRecordIsReadAndRefilledWhenItsDayIsOver) {
    // A record belongs to a day by the ticks of that day's midnight, so the hour of a reading does
    // not matter.
    const auto day = [](DateTime d) { return d.Date().Ticks(); };
    struct Case {
        const char* what;
        std::string stored;
        int left;
        bool storedNow;
    } cases[] = {
        {"today's record stands", R"({"_timestamp":)" + std::to_string(day(kSaleDay)) + R"(,"_left":2})", 2, false},
        {"yesterday's is refilled", R"({"_timestamp":)" + std::to_string(day(kSaleDay.AddDays(-1))) + R"(,"_left":0})",
         5, true},
        {"not JSON", "charges!", 5, false},
        {"a member of the wrong kind", R"({"_timestamp":"x","_left":1})", 5, false},
        {"blank", "  ", 5, false},
    };
    bootAt(kSaleDay);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text has to be in place before the counter reads it.
        prefs().SetString("charges_energy_data", c.stored);
        ChargeCounter counter("energy", 5);
        EXPECT_EQ(counter.Left(), c.left);
        EXPECT_EQ(counter.data()._timestamp, day(kSaleDay));
        const std::string refilled = R"({"_timestamp":)" + std::to_string(day(kSaleDay)) + R"(,"_left":5})";
        // A refill for a new day is written at once. Unreadable text counts as a full record in
        // memory but stays untouched in the save.
        EXPECT_EQ(prefs().GetString("charges_energy_data", ""), c.storedNow ? refilled : c.stored);
        ASSERT_NE(counter.resetTimer(), nullptr) << "the next midnight's refill waits";
    }
}

TEST_F(PriceGame, ChargesRefillAtLocalMidnightWhileTheGameRunsAndWhenItWasClosedOverIt) {
    bootAt(DateTime(2021, 11, 23, 23, 59, 0));
    Currency::SetValue(ItemType::Gem, 1000);
    // Five purchases use up the energy charges, so the price below is back to the original type;
    // the coin charges are set to 0 by hand.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(shopEnergy().Purchase());
    ChargeCounter& charges = CoinsProduct::counter();
    charges.Left(0);
    EXPECT_EQ(shopEnergy().Price().Value().Type(), AmountType::Original);
    int refreshed = 0;
    auto sub = shopEnergy().Price().Refreshed().Subscribe([&] { ++refreshed; });

    // From 23:59:00 this reaches 00:00:01 of the next day, which is still within the sale.
    app->advance(61);  // past midnight with the game open
    EXPECT_EQ(shopEnergy().Price().Value().Type(), AmountType::BlackFriday);
    EXPECT_GE(refreshed, 1);
    EXPECT_EQ(charges.Left(), 2);

    // used up again, then the game is closed over the next midnight
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(shopEnergy().Purchase());
    // The subscription is dropped before the run it belongs to ends.
    sub = {};
    restartAt(DateTime(2021, 11, 25, 8, 0, 0));
    EXPECT_EQ(shopEnergy().Price().Value().Type(), AmountType::BlackFriday);
    EXPECT_NE(prefs().GetString("charges_energy_data", "").find("\"_left\":5"), std::string::npos);
}

// The chain is refreshing, onSuccess, told, base: a payment goes down to the gem price and its
// result comes back up through the listeners. The day is outside the sale, so the -20 has no
// effect and the price stays 5.
TEST_F(PriceGame, DecoratorsForwardThePriceAndTellTheirListeners) {
    bootAt(kPlainDay);
    Currency::SetValue(ItemType::Gem, 7);
    ChargeCounter counter("test", 1);
    auto base = std::make_shared<PriceGems>([] { return 5; }, nullptr, -20, counter, "Test");
    std::vector<bool> results;
    int successes = 0;
    auto told = PriceExtensions::OnPayed(base, std::function<void(bool)>([&](bool ok) { results.push_back(ok); }));
    // This overload hears only payments that went through, while the one above also hears
    // refusals.
    auto onSuccess = PriceExtensions::OnPayed(told, std::function<void()>([&] { ++successes; }));
    auto refreshing = PriceExtensions::OnChipSelected(onSuccess);
    int refreshed = 0;
    auto sub = refreshing->Refreshed().Subscribe([&] { ++refreshed; });

    EXPECT_EQ(refreshing->Value().Current(), 5);
    EXPECT_TRUE(refreshing->Pay());
    EXPECT_FALSE(refreshing->Pay());  // 2 gems left
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(refreshed, 1) << "the purchase moved the labels on, the refused one did not";
    // With no callback the same pointer comes back instead of an empty wrapper.
    EXPECT_EQ(PriceExtensions::OnPayed(base, std::function<void()>()), base) << "nothing to add";
    EXPECT_EQ(PriceExtensions::OnTriggered(base, nullptr), base);

    // Clearing the selection passes null and must not refresh the price.
    Chip::Selected().Invoke(nullptr);
    EXPECT_EQ(refreshed, 1) << "only the selection of a chip";
    base->Refreshed().Invoke();
    EXPECT_EQ(refreshed, 2) << "the wrapped price's refresh comes through";
}

}  // namespace
