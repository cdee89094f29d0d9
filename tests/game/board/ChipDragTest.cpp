/*
 * Drags chips with real input and checks what a release does: merge, move, swap, return, use a
 * booster or go into the inventory. Which of these happens depends on the dragged chip and on what
 * lies in the target cell, so a test sets up both, drags, and compares cells, stored preferences
 * and the ids listed there. The last two tests also follow a chip back out of the inventory, where
 * board and slots may fill up during its flight. The board is seven cells wide, so cells 7 apart
 * lie one above the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/TimeSpan.h"
#include "game/board/InventoryController.h"
#include "game/board/StorageController.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

class ChipDragTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        clearBoard();
        // Records the cell of each merge; a null chip is logged as -1, so it can't pass for a real
        // cell.
        merged = Chip::Merged().Subscribe([this](Chip* c) { mergedInto.push_back(c ? c->cellId() : -1); });
    }
    // The default of -9 means no record at all, as distinct from -1, which is stored for a chip in
    // the inventory.
    static int storedCell(const Chip* c) { return prefs().GetInt(key(c, "_CELL_ID"), -9); }
    static engine::Vector2 inventoryButton() {
        return testing_support::centreOf(*InventoryController::instance()->inventoryButton);
    }

    std::vector<int> mergedInto;
    engine::Subscription merged;
};

TEST_F(ChipDragTest, TwoEqualChipsMergeIntoTheNextLevelInTheTargetsCellWithAnExperienceChipBeside) {
    Chip* a = place("Tool_1", 30);
    Chip* b = place("Tool_1", 11);
    // The ids are copied now because the merge uses up both chips.
    const int aId = a->id, bId = b->id;
    dragCells(30, 11);
    EXPECT_EQ(itemAt(11), "Tool_2");
    EXPECT_EQ(itemAt(30), "");
    EXPECT_EQ(mergedInto, std::vector<int>{11});
    // the experience chip lies in the free cell nearest the target, the lowest id among equals
    EXPECT_EQ(itemAt(4), "Exp_1");
    for (int gone : {aId, bId}) EXPECT_FALSE(prefs().HasKey("CHIP_" + std::to_string(gone) + "_ITEM_ID"));
    // Two entries remain: the merged tool and the experience chip.
    EXPECT_EQ(listedIds().size(), 2u);
    EXPECT_EQ(at(11)->trash(), 0);
}

TEST_F(ChipDragTest, AMergeThatMakesALevelFourItemOrHigherOffersTheLevelUpInterstitial) {
    // past the first wins every interstitial asked for reaches the ad service
    prefs().SetInt("levelNum", 6);
    auto asked = [] { return static_cast<long>(engine::PublisherSdkStandIn::current().adsOpenedFor("level_up")); };
    struct Case {
        const char* from;
        const char* made;
        long offers;
    };
    for (const Case& c :
         {Case{"Tool_2", "Tool_3", 0}, Case{"Tool_3", "Tool_4", 1}, Case{"Tool_5", "Tool_6", 1}}) {
        SCOPED_TRACE(c.from);
        // The counter keeps running through the cases, so only the difference belongs to this
        // merge.
        const long before = asked();
        place(c.from, 30);
        place(c.from, 32);
        dragCells(30, 32);
        EXPECT_EQ(itemAt(32), c.made);
        EXPECT_EQ(asked() - before, c.offers);
        // Clears the merged item and the experience chip, which could otherwise lie in a cell the
        // next case needs.
        clearBoard();
    }
}

TEST_F(ChipDragTest, AMergeIntoAWebbedChipGivesAnOpenChipAndBoxesBesideTheCellTurnIntoWebs) {
    // cell 14 starts a row: 13 ends the row above and is no neighbour, 22 lies on the diagonal
    place("Flower_2", 30);
    place("Flower_2", 14, 1);
    // The value 2 is a box, 1 a web and 0 an open chip, so a box beside the merge drops by one
    // step only.
    for (int c : {7, 13, 15, 21, 22}) place("Tool_5", c, 2);
    dragCells(30, 14);
    EXPECT_EQ(itemAt(14), "Flower_3");
    EXPECT_EQ(at(14)->trash(), 0);
    for (int c : {7, 15, 21}) EXPECT_EQ(at(c)->trash(), 1) << c;
    for (int c : {13, 22}) EXPECT_EQ(at(c)->trash(), 2) << c;
}

TEST_F(ChipDragTest, AReleaseMovesIntoAnEmptyCellSwapsWithAnotherChipOrGoesBack) {
    Chip* tool = place("Tool_1", 10);
    Chip* flower = place("Flower_1", 11);
    dragCells(10, 30);
    EXPECT_EQ(itemAt(30), "Tool_1");
    EXPECT_EQ(storedCell(tool), 30);

    dragCells(30, 11);  // another item: the two change places
    EXPECT_EQ(itemAt(11), "Tool_1");
    EXPECT_EQ(itemAt(30), "Flower_1");
    EXPECT_EQ(storedCell(tool), 11);
    EXPECT_EQ(storedCell(flower), 30);

    // a box, or a web of another item, sends the chip home untouched
    place("Wood_1", 40, 2);
    place("Wood_2", 41, 1);
    for (int target : {40, 41}) {
        dragCells(11, target);
        EXPECT_EQ(itemAt(11), "Tool_1") << target;
        EXPECT_EQ(storedCell(tool), 11) << target;
    }
    // The stored cell is right at once, but the picture needs time to slide back. The position is
    // relative to the cell, so zero is its centre.
    app->advance(0.5);
    EXPECT_EQ(tool->transform().localPosition(), (engine::Vector3{0, 0, 0}));  // slid back to its cell's centre
    EXPECT_TRUE(mergedInto.empty());
}

TEST_F(ChipDragTest, AnAcceleratorEndsARechargeItsMinutesCoverAndSwapsWithAReadySource) {
    Item* box = item("Toolbox_6");
    // 20 minutes is less than the accelerator's 30, so one of them ends the whole wait.
    box->rechargeDuration = 20 * 60;
    box->iterations = 1;
    Chip* recharging = place("Toolbox_6", 20);
    recharging->dropsLeft(0);
    recharging->lastDropTime(engine::Clocks::Now());
    place("Accelerator_2", 30);  // 30 minutes
    ASSERT_FALSE(recharging->dropAvailable());
    dragCells(30, 20);
    EXPECT_TRUE(recharging->dropAvailable());
    EXPECT_EQ(itemAt(20), "Toolbox_6");
    EXPECT_EQ(itemAt(30), "");

    // A second accelerator on the same source has no wait to shorten, so it isn't used up.
    place("Accelerator_1", 30);
    dragCells(30, 20);  // the source is ready now: they swap
    EXPECT_EQ(itemAt(20), "Accelerator_1");
    EXPECT_EQ(itemAt(30), "Toolbox_6");
}

TEST_F(ChipDragTest, ADuplicatorCopiesWhatItsPowerAllowsIntoTheFirstOtherFreeCellAndSwapsOtherwise) {
    // Cell 0 is occupied, so the search for a free cell has to pass both it and the duplicator's
    // own cell before it finds 2.
    place("Tool_1", 0);
    place("BoosterDuplicator_1", 1);  // power 3
    place("Tool_3", 20);
    dragCells(1, 20);
    EXPECT_EQ(itemAt(20), "Tool_3");
    EXPECT_EQ(itemAt(2), "Tool_3");  // cell 1 was the duplicator's own
    EXPECT_EQ(itemAt(1), "");

    struct Case {
        const char* target;
        const char* why;
    };
    for (Case c : {Case{"Tool_4", "above its power"}, Case{"Coin_1", "a currency"}, Case{"Toolbox_6", "a source"}}) {
        SCOPED_TRACE(c.why);
        place("BoosterDuplicator_1", 40);
        place(c.target, 41);
        dragCells(40, 41);
        // The swap leaves the target in the booster's old cell and the booster unused in the
        // target's.
        EXPECT_EQ(itemAt(40), c.target);
        EXPECT_EQ(itemAt(41), "BoosterDuplicator_1");
        at(40)->remove();
        at(41)->remove();
        app->runFrames(1);
    }
}

TEST_F(ChipDragTest, AChipReleasedAtTheInventoryButtonWaitsInASlotAndATapBringsItBack) {
    Chip* tool = place("Tool_2", 10);
    dragTo(10, inventoryButton());
    EXPECT_EQ(itemAt(10), "");
    EXPECT_EQ(storedCell(tool), -1);
    EXPECT_EQ(InventoryController::nextCellId(), 1);
    // The chip's object now hangs in a slot, and the slot in the inventory's group.
    EXPECT_EQ(tool->gameObject()->parent()->parent(), InventoryController::instance()->group.get());
    EXPECT_TRUE(tool->infoIcon->activeSelf());

    restart();  // it waits there across a restart
    showBoard();
    EXPECT_EQ(InventoryController::nextCellId(), 1);
    UIController::showPopup("InventoryPopup");
    app->advance(0.5);
    // The restart made new chips, so the pointer from before it must not be used; this is the only
    // chip, hence the first.
    Chip* waiting = ItemsController::chips().front().get();
    ASSERT_TRUE(waiting->inInventory());
    const int id = waiting->id;
    testing_support::tapObject(*app, waiting->gameObject());
    // The slot is free from the tap on, while the chip is still flying.
    EXPECT_EQ(InventoryController::nextCellId(), 0);
    app->advance(Chip::kClaimSeconds + 0.1);
    EXPECT_EQ(itemAt(0), "Tool_2");  // the same chip, in the first free cell
    EXPECT_EQ(at(0)->id, id);
    EXPECT_EQ(prefs().GetInt("CHIP_" + std::to_string(id) + "_CELL_ID", -9), 0);
    EXPECT_EQ(listedIds().size(), 1u);
    EXPECT_EQ(ItemsController::chips().size(), 1u);
}

TEST_F(ChipDragTest, AnInventoryChipThatLandsOnAFullBoardGoesBackWithoutOverfillingTheSlots) {
    InventoryController::slotsCount(1);
    Chip* first = place("Tool_2", 10);
    dragTo(10, inventoryButton());
    ASSERT_EQ(InventoryController::nextCellId(), 1);
    place("Flower_1", 10);

    // board full while it flies: back into its slot
    UIController::showPopup("InventoryPopup");
    app->advance(0.5);
    // The tap comes while the board still has room, so the chip takes off; only then is the board
    // filled.
    testing_support::tapObject(*app, first->gameObject());
    UIController::hidePopup("InventoryPopup");
    fill("Wood_1");
    app->advance(Chip::kClaimSeconds + 0.1);
    EXPECT_TRUE(first->inInventory());
    EXPECT_EQ(first->gameObject()->name(), "Chip");
    EXPECT_EQ(InventoryController::nextCellId(), 1);

    // board and inventory both full when it lands: it waits in the storage box instead
    at(20)->remove();
    // One free cell is enough to let the chip take off a second time.
    app->runFrames(1);
    UIController::showPopup("InventoryPopup");
    app->advance(0.5);
    // Copied because the chip no longer exists once it has become a storage item.
    const int firstId = first->id;
    testing_support::tapObject(*app, first->gameObject());
    UIController::hidePopup("InventoryPopup");
    place("Wood_1", 20);
    // Less than the flight takes: the first chip must still be in the air when its slot is given
    // away.
    app->advance(0.3);
    dragTo(10, inventoryButton());  // the freed slot is taken by another chip
    ASSERT_EQ(InventoryController::nextCellId(), 1);
    // Dragging the chip away emptied cell 10, which would have been a place to land.
    place("Wood_1", 10);
    app->advance(Chip::kClaimSeconds);
    EXPECT_EQ(InventoryController::nextCellId(), 1);
    EXPECT_LE(InventoryController::nextCellId(), InventoryController::slotsCount());
    EXPECT_EQ(prefs().GetString("STORAGE_ITEMS", ""), "Tool_2");
    // The storage box keeps just the item's id, so the chip's own record and its entry in the list
    // must be gone, or it would exist twice after a restart.
    EXPECT_FALSE(prefs().HasKey("CHIP_" + std::to_string(firstId) + "_ITEM_ID"));
    for (const auto& id : listedIds()) EXPECT_NE(id, std::to_string(firstId));
}

}  // namespace
}  // namespace board_test
