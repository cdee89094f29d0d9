/*
 * Follows the shop's sale shelves and daily products across clock changes and restarts. The game
 * rolls the day's item ids into the prefs, and the slots show the same ids as icon, stock and
 * price; the tests read both ends and compare them. Each test starts two hours before a local
 * midnight, then moves the clock or taps slots to spend coins, gems or an ad, and checks the
 * balance, the slot's stock and the storage queue that receives the item. Reward popups have to be
 * closed between purchases, because they cover the shop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/toolkit/GComponent.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/board/StorageController.h"
#include "game/economy/Currency.h"
#include "game/economy/ShopController.h"
#include "game/economy/ShopItem.h"
#include "game/ui/InfoPopup.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/MainUiFixture.h"
#include "tests/support/PackageWindows.h"
#include "tests/support/UiInput.h"

using engine::DateTime;
using engine::GameObject;

namespace {

// The ids of the two fixed sales. Slot order is not part of the expectation, so the tests sort
// both sides before comparing.
const std::vector<std::string> kFirstSale{"Drawing_1", "Sewing_2", "Knitting_1", "Drawing_2", "Flower_4", "Tool_3"};
const std::vector<std::string> kSecondSale{"Drawing_2", "Sewing_4", "Knitting_2", "Drawing_1", "Lamp_1", "Flower_3"};

// The prefs hold the sale as a comma list in slot order, and the helpers map it back: entry 0 of
// CHIPS_SALE_IDS is what Chip_1 shows.
class ShopSaleTest : public ui_test::MainUiTest {
protected:
    void SetUp() override { bootAt(DateTime(2026, 1, 5, 22, 0, 0)); }
    // The clock is set after start() but before the main scene is reached, so the first sale is
    // rolled at the given time. With a zone offset of 0 the local time's ticks can serve as UTC
    // unchanged.
    void bootAt(DateTime local) {
        start();
        engine::Clocks::SetZoneOffsetSeconds(0);
        engine::Clocks::SetUtcNow(DateTime(local.Ticks(), engine::DateTimeKind::Utc));
        ASSERT_TRUE(runUntilScene("0_Main"));
        app->advance(0.5);
    }
    // The prefs outlive the stop, which makes this the same player coming back later, with no
    // frames run in between.
    void restartAt(DateTime local) {
        stop();
        bootAt(local);
    }
    // Only the clock jumps; the half second of frames after it gives the running game the chance
    // to notice the new day.
    void setClock(DateTime local) {
        engine::Clocks::SetUtcNow(DateTime(local.Ticks(), engine::DateTimeKind::Utc));
        app->advance(0.5);
    }
    static GameObject* content() { return object("ShopPopup")->child("Tween/Scroll View/Viewport/Content"); }
    static GameObject* chips() { return content()->child("SaleContent/ChipsSaleContent"); }
    static GameObject* boosters() { return content()->child("SaleContent/BoostersContent"); }
    // i counts from 0 and the objects from 1, so slot(chips(), 4) is Chip_5. The shelf's name
    // picks the prefix.
    static ShopItem* slot(GameObject* shelf, int i) {
        const std::string prefix = shelf->name() == "ChipsSaleContent" ? "Chip_" : "Booster_";
        return shelf->child(prefix + std::to_string(i + 1))->GetComponent<ShopItem>();
    }
    static std::vector<std::string> ids(const char* key) {
        std::vector<std::string> out;
        std::string text = engine::App::current().prefs().GetString(key, "");
        std::size_t start = 0;
        // The text does not change in the loop: the condition just keeps an empty pref from
        // yielding one empty id, and the break ends the rest. For "a,b" the first round takes a
        // and moves start to 2, the second finds no comma and takes b to the end.
        while (!text.empty()) {
            const std::size_t end = text.find(',', start);
            out.push_back(text.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return out;
    }
    static std::vector<std::string> sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    static std::string text(GameObject* at, const std::string& path) {
        GameObject* go = at ? at->child(path) : nullptr;
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    void openShop(const std::string& where = "Sale") {
        ShopController::showShop(where);
        app->advance(0.8);
        ASSERT_TRUE(open("ShopPopup"));
    }
    static int gems() { return Currency::GetValue(ItemType::Gem); }
    static int coins() { return Currency::GetValue(ItemType::Coin); }
    static int prefsInt(const char* key) { return engine::App::current().prefs().GetInt(key, 0); }
};

TEST_F(ShopSaleTest, TheFirstTwoSalesAreFixedThenTheyFollowTheStoryAtEachLocalMidnightAlsoOverARestart) {
    EXPECT_EQ(sorted(ids("CHIPS_SALE_IDS")), sorted(kFirstSale)) << "rolled at the first start";
    EXPECT_EQ(prefsInt("CHIPS_SALE_COUNT"), 1);
    ASSERT_EQ(ids("BOOSTERS_SALE_IDS").size(), 2u);
    EXPECT_EQ(ItemsController::GetItemByID(ids("BOOSTERS_SALE_IDS")[0])->type, ItemType::BoosterAccelerator);
    EXPECT_EQ(ItemsController::GetItemByID(ids("BOOSTERS_SALE_IDS")[1])->type, ItemType::BoosterDuplicator);

    // each slot shows its item, its stock and its price
    const std::vector<std::string> sale = ids("CHIPS_SALE_IDS");
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(sale[i]);
        Item* item = ItemsController::GetItemByID(sale[i]);
        GameObject* go = slot(chips(), i)->gameObject();
        EXPECT_EQ(go->child("Icon/ShopItemIcon")->GetComponent<engine::Image>()->sprite, item->sprite());
        EXPECT_EQ(slot(chips(), i)->left(), item->shopHotSaleCount);
        const bool forCoins = slot(chips(), i)->forCoins() > 0;
        EXPECT_EQ(forCoins, i <= 1) << "the first two slots sell for coins while any candidate has a coin price";
        EXPECT_EQ(text(go, "Price/Value/Text"), std::to_string(forCoins ? item->shopCoinsPrice : item->shopGemsPrice));
        EXPECT_EQ(go->child("Price/Value/CoinIcon")->activeSelf(), forCoins);
    }

    // the first booster of the second slot goes for coins: at a price
    GameObject* booster = slot(boosters(), 1)->gameObject();
    EXPECT_TRUE(booster->child("Price/Value/CoinIcon")->activeSelf());
    EXPECT_GT(std::stoi(text(booster, "Price/Value/Text")), 0);

    setClock(DateTime(2026, 1, 6, 0, 0, 5));
    EXPECT_EQ(sorted(ids("CHIPS_SALE_IDS")), sorted(kSecondSale)) << "the local midnight rolls the next";
    EXPECT_EQ(prefsInt("CHIPS_SALE_COUNT"), 2);
    setClock(DateTime(2026, 1, 6, 12, 0, 0));
    EXPECT_EQ(sorted(ids("CHIPS_SALE_IDS")), sorted(kSecondSale)) << "nothing more that day";

    // The clock last stood at noon on the 6th, so exactly one midnight falls into the time the
    // game was off.
    restartAt(DateTime(2026, 1, 7, 9, 0, 0));
    const std::vector<std::string> third = ids("CHIPS_SALE_IDS");
    EXPECT_EQ(third.size(), 6u);
    EXPECT_NE(sorted(third), sorted(kSecondSale)) << "the midnight the game slept through rolled a story sale";
    // The counter stops at 2, the number of fixed sales; a sale drawn from the story leaves it
    // alone.
    EXPECT_EQ(prefsInt("CHIPS_SALE_COUNT"), 2);
    for (const std::string& id : third) EXPECT_TRUE(ItemsController::GetItemByID(id)->isShopHotSale) << id;

    restartAt(DateTime(2026, 1, 7, 10, 0, 0));
    EXPECT_EQ(ids("CHIPS_SALE_IDS"), third) << "a restart the same day keeps the sale";
}

TEST_F(ShopSaleTest, ASaleUnitCostsWhatItsButtonShowsOnceAndReachesTheStorageQueue) {
    openShop();
    ShopItem* coinSlot = slot(chips(), 0);
    ASSERT_GT(coinSlot->forCoins(), 0);
    Item* item = ItemsController::GetItemByID(ids("CHIPS_SALE_IDS")[0]);
    Currency::SetValue(ItemType::Coin, 500);
    const int stock = coinSlot->left();
    const std::string shown = text(coinSlot->gameObject(), "Price/Value/Text");

    GameObject* price = coinSlot->gameObject()->child("Price");
    ASSERT_TRUE(testing_support::tapObject(*app, price));
    // The result of this tap is ignored; the checks below settle it with one charge, one unit and
    // one queue entry.
    testing_support::tapObject(*app, price);  // a double tap lands on the reward popup
    EXPECT_EQ(coins(), 500 - std::stoi(shown));
    EXPECT_EQ(coinSlot->left(), stock - 1);
    EXPECT_EQ(StorageController::itemsIds(), std::vector<std::string>{item->id});
    // The popup has to go first, or the next tap would land on it instead of the price.
    closeReward();

    // short of coins: nothing is spent or given, the shop says so and shows its coins
    Currency::SetValue(ItemType::Coin, 1);
    ASSERT_TRUE(testing_support::tapObject(*app, price));
    EXPECT_EQ(coins(), 1);
    EXPECT_EQ(coinSlot->left(), stock - 1);
    EXPECT_EQ(StorageController::itemsIds().size(), 1u);
    EXPECT_EQ(toast(), "Not enough coins");
    EXPECT_FALSE(open("RewardPopup"));

    // a gems slot; sold out it says so, hides its price and sells nothing
    openShop();
    ShopItem* gemSlot = nullptr;
    // The search starts at 2 because the first two slots sell for coins; a later slot that takes
    // no ad sells for gems.
    for (int i = 2; i < 6 && !gemSlot; ++i)
        if (slot(chips(), i)->forAd() == 0) gemSlot = slot(chips(), i);
    ASSERT_NE(gemSlot, nullptr);
    Currency::SetValue(ItemType::Gem, 100);
    const int gemPrice = std::stoi(text(gemSlot->gameObject(), "Price/Value/Text"));
    ASSERT_TRUE(testing_support::tapObject(*app, gemSlot->gameObject()->child("Price")));
    EXPECT_EQ(gems(), 100 - gemPrice);
    closeReward();
    // The stock is emptied by hand, and updateView then makes the label and the button follow it.
    gemSlot->left(0);
    gemSlot->updateView();
    EXPECT_EQ(text(gemSlot->gameObject(), "Left"), "Out of stock");
    EXPECT_FALSE(gemSlot->priceButton->activeSelf());
    // Called directly, since the hidden button can no longer be tapped: the refusal has to hold in
    // the controller too.
    ShopController::buyChipsSale(gemSlot->gameObject());
    EXPECT_EQ(gems(), 100 - gemPrice);
}

TEST_F(ShopSaleTest, AnAdSlotSellsItsAdUnitsThenGemsAndTheRefreshesRollNewSales) {
    openShop();
    ShopItem* adSlot = nullptr;
    for (int i = 0; i < 6 && !adSlot; ++i)
        if (slot(chips(), i)->forAd() > 0) adSlot = slot(chips(), i);
    ASSERT_NE(adSlot, nullptr) << "the fixed sale holds items sold for an ad";
    int adSlots = 0;
    for (int i = 0; i < 6; ++i) adSlots += slot(chips(), i)->forAd() > 0;
    EXPECT_LE(adSlots, 2);
    EXPECT_TRUE(adSlot->adButton->activeSelf());
    EXPECT_FALSE(adSlot->priceButton->activeSelf());

    const int gemsBefore = gems();
    // Kept in a variable because forAd() falls with each unit: against the live value two units
    // would end the loop after one round, at 1 < 1.
    const int units = adSlot->forAd();
    for (int u = 0; u < units; ++u) {
        ASSERT_TRUE(testing_support::tapObject(*app, adSlot->adButton.get()));
        app->advance(3);
        closeReward();
    }
    EXPECT_EQ(adSlot->forAd(), 0);
    EXPECT_EQ(gems(), gemsBefore) << "the ad units cost nothing";
    EXPECT_EQ(StorageController::itemsIds().size(), static_cast<std::size_t>(units));
    EXPECT_TRUE(adSlot->priceButton->activeSelf()) << "the rest sells for gems";
    EXPECT_FALSE(adSlot->adButton->activeSelf());

    // a fresh install's cool-down has passed: the refresh is for an ad, and resets the cool-down
    GameObject* sale = content()->child("SaleContent");
    ASSERT_TRUE(sale->child("RefreshAdButton")->activeSelf());
    EXPECT_FALSE(sale->child("RefreshButton")->activeSelf());
    ASSERT_TRUE(testing_support::tapObject(*app, sale->child("RefreshAdButton")));
    app->advance(3);
    // A refresh moves along the same sequence as midnight does: on the first day it brings the
    // second fixed sale.
    EXPECT_EQ(prefsInt("CHIPS_SALE_COUNT"), 2);
    EXPECT_EQ(sorted(ids("CHIPS_SALE_IDS")), sorted(kSecondSale));
    EXPECT_FALSE(sale->child("RefreshAdButton")->activeSelf());
    ASSERT_TRUE(sale->child("RefreshButton")->activeSelf());

    // the gem refresh: 50 gems, a story sale, and the cool-down stays
    const DateTime cooled = ShopController::chipsSaleRefreshDate();
    Currency::SetValue(ItemType::Gem, 60);
    ASSERT_TRUE(testing_support::tapObject(*app, sale->child("RefreshButton")));
    // 60 less 50 leaves 10, which sets up the second tap: it is short by 40, so balance and sale
    // stay as they are.
    EXPECT_EQ(gems(), 10);
    EXPECT_NE(sorted(ids("CHIPS_SALE_IDS")), sorted(kSecondSale));
    EXPECT_EQ(ShopController::chipsSaleRefreshDate(), cooled);
    const std::vector<std::string> now = ids("CHIPS_SALE_IDS");
    ASSERT_TRUE(testing_support::tapObject(*app, sale->child("RefreshButton")));
    EXPECT_EQ(gems(), 10) << "short of gems";
    EXPECT_EQ(ids("CHIPS_SALE_IDS"), now);
    EXPECT_EQ(toast(), "Not enough gems");
}

// The "i" of a sale slot opens that slot's item over the shop, and closing it leaves the shop open.
TEST_F(ShopSaleTest, ASaleSlotsInfoButtonShowsItsItemOverTheShop) {
    openShop();
    for (auto [shelf, i, key] : {std::tuple{chips(), 0, "CHIPS_SALE_IDS"}, std::tuple{chips(), 4, "CHIPS_SALE_IDS"},
                                 std::tuple{boosters(), 1, "BOOSTERS_SALE_IDS"}}) {
        // One index serves both lookups, as the id list runs in slot order: 4 is the fifth id and
        // Chip_5.
        const std::string id = ids(key)[static_cast<std::size_t>(i)];
        SCOPED_TRACE(id);
        ASSERT_TRUE(testing_support::tapObject(*app, slot(shelf, i)->gameObject()->child("Info")));
        app->advance(0.8);
        ASSERT_TRUE(open("InfoPopup"));
        EXPECT_EQ(object("InfoPopup")->GetComponent<InfoPopup>()->data(), ItemsController::GetItemByID(id));
        // drawn over the shop: every graphic of the item popup after the last of the shop's
        int lastOfShop = -1, firstOfInfo = -1, at = 0;
        for (const auto& item : engine::Canvas::DrawOrder()) {
            const engine::Transform& t = item.graphic->transform();
            // Overwritten at each shop graphic, so it ends on the last, while firstOfInfo is set
            // once. With the shop at 10 to 40 the item popup has to begin at 41 or later; if it
            // drew nothing, its -1 would fail the check.
            if (t.IsChildOf(&object("ShopPopup")->transform())) lastOfShop = at;
            if (firstOfInfo < 0 && t.IsChildOf(&object("InfoPopup")->transform())) firstOfInfo = at;
            ++at;
        }
        EXPECT_GT(firstOfInfo, lastOfShop);
        UIController::hidePopup("InfoPopup");
        app->advance(0.8);
        EXPECT_TRUE(open("ShopPopup"));
    }
}

TEST_F(ShopSaleTest, TheDailyProductsSellTheirStockAndRefillAtMidnight) {
    openShop("Daily");
    GameObject* daily = content()->child("DailyContent");
    auto* piggy = daily->child("Piggy")->GetComponent<ShopItem>();
    auto* gems2 = daily->child("2Gems")->GetComponent<ShopItem>();
    auto* chest = daily->child("EnergyPack")->GetComponent<ShopItem>();
    EXPECT_EQ(piggy->left(), 1);
    EXPECT_EQ(chest->left(), 3);

    ASSERT_TRUE(testing_support::tapObject(*app, piggy->priceButton.get()));
    app->advance(3);
    closeReward();
    ASSERT_TRUE(testing_support::tapObject(*app, gems2->priceButton.get()));
    app->advance(3);
    closeReward();
    EXPECT_EQ(StorageController::itemsIds(), (std::vector<std::string>{"Piggy_1", "Gem_3"})) << "the first two gems are three";
    EXPECT_EQ(text(daily, "Piggy/Left"), "Out of stock");
    EXPECT_FALSE(piggy->priceButton->activeSelf());

    // Two chests together cost 100 of the 120, and the third tap is refused at 20 left, so three
    // taps take the stock from 3 to 1.
    Currency::SetValue(ItemType::Coin, 120);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(testing_support::tapObject(*app, chest->priceButton.get()));
        // The third tap buys nothing, so no reward waits to be closed.
        if (i < 2) closeReward();
    }
    EXPECT_EQ(coins(), 20) << "the third chest finds 20 coins";
    EXPECT_EQ(chest->left(), 1);
    EXPECT_EQ(toast(), "Not enough coins");

    setClock(DateTime(2026, 1, 6, 0, 0, 5));
    // The shop has stayed open since the purchases, and the same component pointers report the
    // refilled stock, so the new day reaches the slots without another showing.
    EXPECT_EQ(piggy->left(), 1);
    EXPECT_EQ(chest->left(), 3);
    openShop("Daily");  // the short balance showed the coins
    ASSERT_TRUE(testing_support::tapObject(*app, gems2->priceButton.get()));
    app->advance(3);
    EXPECT_EQ(StorageController::itemsIds().back(), "Gem_2") << "later ones are two";
}

}  // namespace
