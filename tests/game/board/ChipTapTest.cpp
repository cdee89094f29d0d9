/*
 * Taps chips on a cleared story board and checks what each tap does to the drops, the energy, the
 * saved keys, the selection and the toasts. A first tap on a chip selects it and a tap on the
 * selected chip acts, so a source tapped twice drops once. The fixture records the ids of spawned
 * items and counts the sources that ran dry. Tests that need fixed batch figures write them into
 * the catalog item before placing a chip, because the figures belong to the item and not to the
 * chip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "engine/input/Input.h"
#include "engine/time/TimeSpan.h"
#include "game/board/GameUI.h"
#include "game/board/StorageController.h"
#include "game/core/InitData.h"
#include "game/economy/Currency.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

class ChipTapTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Cleared before the subscriptions below, so nothing that clearing signals gets into the
        // records.
        clearBoard();
        spawned = Chip::Spawned().Subscribe([this](Chip* c) { spawnedItems.push_back(c ? c->item->id : ""); });
        droppedAll = Chip::DroppedAll().Subscribe([this](Chip*) { ++allDropped; });
    }
    static int energy() { return Currency::GetValue(ItemType::Energy); }
    // Shifts the clock without running a frame. What is checked on frames notices the new time
    // only after app->advance, as the chest's recharge marker does below.
    static void later(double seconds) {
        engine::Clocks::SetUtcNow(engine::Clocks::UtcNow() + engine::TimeSpan::FromSeconds(seconds));
    }
    // A source of its own: the catalog item with the batch figures of the test.
    Item* source(const std::string& id, int drops, int recharge, int batches) {
        Item* it = item(id);
        it->dropsCount = drops;
        it->rechargeDuration = recharge;
        it->iterations = batches;
        // With no hard chain, drops come from the weighted table, so tests using this source count
        // the drops unless they set a chain or table of their own.
        it->hardDropChain.clear();
        return it;
    }

    std::vector<std::string> spawnedItems;
    int allDropped = 0;
    // Members are destroyed in reverse order, so these handles go before the vector and the
    // counter that their callbacks write to.
    engine::Subscription spawned, droppedAll;
};

TEST_F(ChipTapTest, TheFirstTapSelectsTheSecondDropsIntoTheNearestFreeCellAndSpendsEnergy) {
    Chip* toolbox = place("Toolbox_5", 31);  // its first drops are the hard chain: Tool_1, Tool_1, Tool_2
    const int before = energy();
    tapCell(31);
    EXPECT_EQ(Chip::instance(), toolbox);
    EXPECT_TRUE(spawnedItems.empty());
    EXPECT_EQ(energy(), before);

    tapCell(31);
    // four cells lie one step away (24, 30, 32, 38): the lowest id takes the drop
    EXPECT_EQ(itemAt(24), "Tool_1");
    EXPECT_EQ(spawnedItems, std::vector<std::string>{"Tool_1"});
    EXPECT_EQ(energy(), before - 1);
    EXPECT_EQ(toolbox->dropsLeft(), 7);
    // The key holds the position in the hard chain and is named after the item, not the chip. The
    // default of -1 tells a missing key from a position of 0.
    EXPECT_EQ(prefs().GetInt("ITEM_Toolbox_5_DROP_CHAIN_ID", -1), 1);
    // The toolbox is still selected, so each further tap drops at once. Cell 24 is taken now,
    // which leaves 30 and then 32 as the lowest free neighbours.
    tapCell(31);
    tapCell(31);
    EXPECT_EQ(itemAt(30), "Tool_1");
    EXPECT_EQ(itemAt(32), "Tool_2");
    EXPECT_EQ(energy(), before - 3);
    EXPECT_EQ(listedIds().size(), 4u);
}

TEST_F(ChipTapTest, ASourceHoldsItsBatchesAndRefillsOneBatchPerRechargeWithTheSurplusCarried) {
    // 5 drops a batch, 600 seconds a batch, 3 batches: a full store holds 15.
    Item* it = source("Toolbox_6", 5, 600, 3);
    Chip* s = place("Toolbox_6", 31);
    tapCell(31);
    tapCell(31);  // idle for ever: the whole store, one dropped at once
    EXPECT_EQ(s->dropsLeft(), 14);
    const engine::DateTime refilled = s->lastDropTime();
    tapCell(31);
    tapCell(31);
    EXPECT_EQ(s->dropsLeft(), 12);
    // Drops from a store that is not empty leave the time alone; otherwise each tap would start
    // the running recharge over.
    EXPECT_EQ(s->lastDropTime(), refilled);

    s->dropsLeft(0);
    // 700 seconds pay for one whole batch of 600 and leave 100 over.
    s->lastDropTime(engine::Clocks::Now() - engine::TimeSpan::FromSeconds(700));
    const engine::DateTime from = s->lastDropTime();
    tapCell(31);
    EXPECT_EQ(s->dropsLeft(), 4);  // one batch of 5, one of them dropped
    // The time moves on by the 600 seconds used, not up to now, so the 100 left over count towards
    // the next batch.
    EXPECT_EQ(s->lastDropTime(), from + engine::TimeSpan::FromSeconds(600));
    EXPECT_EQ(it->dropsCount, 5);
}

TEST_F(ChipTapTest, TheHardChainComesFirstForEveryChipOfTheItemThenTheWeightedTableWithoutZeroWeights) {
    Item* it = source("Toolbox_6", 10, 600, 1);
    it->hardDropChain = {item("Flower_1"), item("Wood_1")};
    // The zero weights stand at both ends on purpose: a roll of 0 could stop at Tool_2 and a roll
    // of the full 2 could run on to Tool_4 if such entries took part.
    it->drops = {{item("Tool_2"), 0}, {item("Tool_3"), 2}, {item("Tool_4"), 0}};
    place("Toolbox_6", 10);
    place("Toolbox_6", 52);
    tapCell(10);
    tapCell(10);
    // The second chip carries on where the first one left the chain, so it drops Wood_1 and not
    // Flower_1 again.
    tapCell(52);
    tapCell(52);
    EXPECT_EQ(spawnedItems, (std::vector<std::string>{"Flower_1", "Wood_1"}));
    EXPECT_EQ(prefs().GetInt("ITEM_Toolbox_6_DROP_CHAIN_ID", -1), 2);
    // r = 0 and r = the whole weight both land on the one entry that has a weight
    for (float r : {0.0f, 1.0f}) {
        engine::Random::Script({r});
        tapCell(52);
    }
    EXPECT_EQ(spawnedItems, (std::vector<std::string>{"Flower_1", "Wood_1", "Tool_3", "Tool_3"}));
    EXPECT_EQ(prefs().GetInt("ITEM_Toolbox_6_DROP_CHAIN_ID", -1), 2);
}

TEST_F(ChipTapTest, ASourceRemovedAfterItsLastDropLeavesItsItemBehind) {
    Item* it = source("SimpleChest1_1", 3, 1, 1);
    it->itemAfterRemoving = item("Coin_1");
    Chip* chest = place("SimpleChest1_1", 31);
    // Copied now, because the chest is gone by the time its key is looked up.
    const int id = chest->id;
    const int before = energy();
    tapCell(31);
    for (int i = 0; i < 3; ++i) {
        // Checked before each tap, so the signal may come only with the third drop.
        EXPECT_EQ(allDropped, 0);
        tapCell(31);
    }
    EXPECT_EQ(allDropped, 1);
    EXPECT_EQ(itemAt(31), "Coin_1");
    EXPECT_EQ(spawnedItems.size(), 4u);  // three drops and what it left
    EXPECT_EQ(energy(), before);         // it spends no energy
    EXPECT_FALSE(prefs().HasKey("CHIP_" + std::to_string(id) + "_ITEM_ID"));
    EXPECT_EQ(listedIds().size(), 4u);
}

TEST_F(ChipTapTest, WhatATapOnASourceSaysWhenItCannotDrop) {
    struct Case {
        const char* name;
        bool fullBoard;
        bool recharging;
        bool noEnergy;
        // Empty when no toast is expected; the toast is then not compared.
        const char* toast;
        bool energyPopup;
    };
    const Case cases[] = {
        {"full board", true, false, false, "The board is full", false},  // "版面已满" on an English device
        {"recharging", false, true, false, "Recharging", false},          // "正在充能"
        {"no energy", false, false, true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearBoard();
        UIController::hidePopup("EnergyPopup");
        app->runFrames(30);
        source("Toolbox_6", 5, 600, 1);
        Chip* s = place("Toolbox_6", 31);
        // Filled after the source is placed, so the source keeps cell 31 and has no free cell to
        // drop into.
        if (c.fullBoard) fill("Flower_1");
        if (c.recharging) {
            s->dropsLeft(0);
            s->lastDropTime(engine::Clocks::Now());
        }
        // Each case blocks the drop for one reason only, so energy stays at 50 unless its lack is
        // the case.
        Currency::SetValue(ItemType::Energy, c.noEnergy ? 0 : 50);
        const std::size_t chips = ItemsController::chips().size();
        tapCell(31);
        tapCell(31);
        EXPECT_EQ(ItemsController::chips().size(), chips);  // nothing dropped
        EXPECT_EQ(energy(), c.noEnergy ? 0 : 50);          // nothing spent
        EXPECT_EQ(Chip::instance(), s);                     // still selected
        app->runFrames(1);                                  // the toast's window builds
        if (*c.toast) {
            EXPECT_EQ(toast(), c.toast);
        }
        EXPECT_EQ(popupOpen("EnergyPopup"), c.energyPopup);
        app->runFrames(150);  // the toast goes
    }
}

TEST_F(ChipTapTest, InfiniteEnergyDropsForFree) {
    place("Toolbox_5", 31);
    Currency::AddInfiniteEnergyTime(600);
    const int before = energy();
    tapCell(31);
    tapCell(31);
    EXPECT_EQ(spawnedItems.size(), 1u);
    EXPECT_EQ(energy(), before);
}

TEST_F(ChipTapTest, AClosedChestDropsNothingUntilOpenedAndThenRechargesFirst) {
    source("Chest_1", 5, 300, 1);
    Chip* chest = place("Chest_1", 31);
    tapCell(31);
    tapCell(31);
    EXPECT_TRUE(spawnedItems.empty());
    // openChestClick names no chip, so the chest has to be the selected one first.
    ASSERT_EQ(Chip::instance(), chest);
    GameUI::instance()->openChestClick();
    EXPECT_TRUE(chest->rechargeTimerIcon->activeSelf());
    EXPECT_FALSE(chest->dropAvailable());
    tapCell(31);
    app->runFrames(1);
    EXPECT_TRUE(spawnedItems.empty());
    EXPECT_EQ(toast(), "Recharging");

    // One second past the recharge of 300.
    later(301);
    app->advance(10.5);  // the marker's next check
    EXPECT_FALSE(chest->rechargeTimerIcon->activeSelf());
    tapCell(31);
    EXPECT_EQ(spawnedItems.size(), 1u);
    EXPECT_EQ(chest->dropsLeft(), 4);
}

TEST_F(ChipTapTest, TheDKeyDeletesATappedChipOnlyInACheatBuild) {
    Chip* a = place("Tool_1", 3);
    // The key stays down through both taps, so only the cheat flag and the selection differ
    // between them.
    engine::Input::PressKey(engine::KeyCode::D);
    tapCell(3);
    EXPECT_EQ(itemAt(3), "Tool_1");
    EXPECT_EQ(Chip::instance(), a);

    InitData::SetCheat(true);
    tapCell(3);
    engine::Input::ReleaseKey(engine::KeyCode::D);
    app->runFrames(1);
    EXPECT_EQ(itemAt(3), "");
    EXPECT_TRUE(listedIds().empty());
    EXPECT_EQ(Chip::instance(), nullptr);
}

TEST_F(ChipTapTest, ATappedCurrencyChipFliesForItsTimeAndIsGrantedOnceOnLanding) {
    Chip* coin = place("Coin_1", 40);
    const int coins = Currency::GetValue(ItemType::Coin);
    tapCell(40);
    tapCell(40);  // claimed
    tapCell(40);  // a tap on it while it flies does nothing more
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins);
    EXPECT_TRUE(prefs().HasKey(key(coin, "_ITEM_ID")));  // stored until it lands
    app->advance(Chip::kClaimSeconds);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + item("Coin_1")->count);
    EXPECT_EQ(itemAt(40), "");
    EXPECT_TRUE(listedIds().empty());
    // A second grant from the extra tap would show up by now.
    app->advance(2);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + item("Coin_1")->count);
}

TEST_F(ChipTapTest, TheStorageBoxHandsItsItemsOutOldestFirstOntoTheFirstFreeCell) {
    StorageController::addItem(item("Tool_2"));
    StorageController::addItem(item("Flower_1"));
    app->runFrames(1);
    Chip* box = StorageController::instance()->chip.get();
    ASSERT_TRUE(box->gameObject()->activeInHierarchy());
    EXPECT_EQ(box->item->id, "Tool_2");
    // One tap is enough here: the box hands out its item without being selected first.
    testing_support::tapObject(*app, box->gameObject());
    EXPECT_EQ(itemAt(0), "Tool_2");
    EXPECT_EQ(spawnedItems, std::vector<std::string>{"Tool_2"});
    EXPECT_EQ(prefs().GetString("STORAGE_ITEMS", ""), "Flower_1");
    EXPECT_EQ(box->item->id, "Flower_1");

    fill("Wood_1");
    testing_support::tapObject(*app, box->gameObject());
    EXPECT_EQ(prefs().GetString("STORAGE_ITEMS", ""), "Flower_1");  // a full board takes nothing
}

TEST_F(ChipTapTest, SellingPaysTheCostAndOneUndoBuysTheChipBack) {
    place("Tool_3", 12);
    const int coins = Currency::GetValue(ItemType::Coin);
    tapCell(12);
    GameUI::instance()->sellChipClick();
    app->runFrames(1);
    EXPECT_EQ(itemAt(12), "");
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + item("Tool_3")->cost());
    EXPECT_TRUE(GameUI::instance()->undoButton->activeSelf());
    GameUI::instance()->undoClick();
    // Back in its own cell 12, although cell 0 is free too.
    EXPECT_EQ(itemAt(12), "Tool_3");
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins);
    // Nothing is left to buy back, so the undo works once.
    EXPECT_EQ(Chip::deletedItem(), nullptr);
    EXPECT_FALSE(GameUI::instance()->undoButton->activeSelf());
}

}  // namespace
}  // namespace board_test
