#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/sdk/AnalyticsSink.h"
#include "game/board/GameUI.h"
#include "game/board/InventoryController.h"
#include "game/board/InventoryPopup.h"
#include "game/board/StorageController.h"
#include "game/economy/Currency.h"
#include "game/offers/VipController.h"
#include "game/progression/RoomController.h"
#include "game/ui/RewardPiece.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

class InventoryStorageTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        clearBoard();
    }
    static InventoryController& inventory() { return *InventoryController::instance(); }
    static InventoryPopup& popup() {
        return *UIController::popups().find("InventoryPopup")->gameObject()->GetComponent<InventoryPopup>();
    }
    static int coins() { return Currency::GetValue(ItemType::Coin); }
    static engine::Vector2 inventoryButton() { return testing_support::centreOf(*inventory().inventoryButton); }
    void reboot() {
        restart();
        app->advance(1);
        showBoard();
    }
    void openInventory() {
        UIController::showPopup("InventoryPopup");
        app->advance(0.5);
    }
    // Into the inventory as a player puts it: dragged from its cell onto the inventory button.
    Chip* stow(const std::string& id, int cellId) {
        Chip* c = place(id, cellId);
        dragTo(cellId, inventoryButton());
        return c;
    }
    // What each slot holds, "" for an empty one.
    static std::vector<std::string> slots() {
        std::vector<std::string> out;
        for (int i = 0; i < inventory().slotObjects(); ++i) {
            engine::GameObject* held = Field::chipIn(inventory().slot(i));
            Chip* c = held ? held->GetComponent<Chip>() : nullptr;
            out.push_back(c && c->item ? c->item->id : "");
        }
        return out;
    }
    // Every live chip is listed once in "CHIPS_IDS" with its record, and the inventory holds as many
    // chips as it counts.
    void expectRecordsAgree() {
        EXPECT_EQ(listedIds().size(), ItemsController::chips().size());
        int inInventory = 0;
        for (const auto& ref : ItemsController::chips()) {
            ASSERT_TRUE(ref);
            EXPECT_EQ(prefs().GetString(key(ref.get(), "_ITEM_ID"), ""), ref->item->id);
            if (ref->inInventory()) ++inInventory;
        }
        EXPECT_EQ(inInventory, InventoryController::nextCellId());
    }
};

TEST_F(InventoryStorageTest, SlotsCostMoreTheMoreThereAreAndVipSlotsCostNothing) {
    EXPECT_EQ(InventoryController::slotsCount(), 5);
    EXPECT_EQ(RoomController::slotsCount(), 5) << "the rooms' scripts read the same count";
    struct Case {
        int owned;
        bool vip;
        int price;
    } cases[] = {{5, false, 50}, {6, false, 57}, {10, true, 50}, {30, false, 98919}, {31, false, 139879}, {32, false, 200000}, {37, false, 200000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        InventoryController::slotsCount(c.owned);
        VipController::vip(c.vip);
        EXPECT_EQ(InventoryController::newSlotPrice(), c.price);
    }
    VipController::vip(false);
}

TEST_F(InventoryStorageTest, ASlotIsBoughtWithCoinsFromThePopupOrTheShopOpens) {
    openInventory();
    popup().updateView();
    EXPECT_EQ(inventory().slotObjects(), 5);
    EXPECT_EQ(popup().newSlotPriceText->text, "50");
    EXPECT_EQ(popup().newCell->siblingIndex(), 5) << "after the slots";

    Currency::SetValue(ItemType::Coin, 49);
    testing_support::tapObject(*app, popup().newCell.get());
    EXPECT_TRUE(popupOpen("ShopPopup"));
    EXPECT_EQ(InventoryController::slotsCount(), 5);
    EXPECT_EQ(coins(), 49);
    UIController::hidePopup("ShopPopup");
    app->advance(0.5);

    Currency::SetValue(ItemType::Coin, 200);
    testing_support::tapObject(*app, popup().newCell.get());
    app->runFrames(2);
    EXPECT_EQ(coins(), 150);
    EXPECT_EQ(InventoryController::slotsCount(), 6);
    EXPECT_EQ(prefs().GetInt("INVENTORY_SLOTS_COUNT", 0), 6);
    EXPECT_EQ(inventory().slotObjects(), 6);
    EXPECT_EQ(popup().newSlotPriceText->text, "57");
    EXPECT_EQ(popup().newCell->siblingIndex(), 6);
    EXPECT_EQ(popup().vipCell->siblingIndex(), 7);
    int sent = 0;
    for (const auto& e : engine::AnalyticsSinkStandIn::current().events)
        if (e.name == "InventorySlotBought" && e.param("SlotsCount") && e.param("SlotsCount")->asInteger() == 6) ++sent;
    EXPECT_EQ(sent, 1);
}

// A chip leaving a slot leaves the others where they are; the next one in takes the first free slot.
TEST_F(InventoryStorageTest, ChipsKeepTheirSlots) {
    stow("Tool_1", 10);
    stow("Tool_2", 11);
    stow("Tool_3", 12);
    EXPECT_EQ(slots(), (std::vector<std::string>{"Tool_1", "Tool_2", "Tool_3", "", ""}));
    openInventory();
    Chip* second = Field::chipIn(inventory().slot(1))->GetComponent<Chip>();
    testing_support::tapObject(*app, second->gameObject());
    app->advance(Chip::kClaimSeconds + 0.2);
    EXPECT_EQ(slots(), (std::vector<std::string>{"Tool_1", "", "Tool_3", "", ""}));
    UIController::hidePopup("InventoryPopup");
    app->advance(0.5);
    stow("Wood_1", 20);
    EXPECT_EQ(slots(), (std::vector<std::string>{"Tool_1", "Wood_1", "Tool_3", "", ""}));
    EXPECT_EQ(InventoryController::nextCellId(), 3);
    expectRecordsAgree();
}

// Leaving VIP takes its five slots back; their chips wait in the storage box, the last slot's first.
TEST_F(InventoryStorageTest, SlotsTakenBackSendTheirChipsToTheStorageBox) {
    InventoryController::addSlots(5);
    for (int i = 0; i < 8; ++i) stow("Tool_" + std::to_string(i % 4 + 1), 10 + i);
    ASSERT_EQ(InventoryController::nextCellId(), 8);
    InventoryController::removeSlots(5);
    app->runFrames(1);
    EXPECT_EQ(InventoryController::slotsCount(), 5);
    EXPECT_EQ(prefs().GetString("STORAGE_ITEMS", ""), "Tool_4,Tool_3,Tool_2");
    EXPECT_EQ(InventoryController::nextCellId(), 5);
    EXPECT_EQ(inventory().slotObjects(), 5);
    expectRecordsAgree();
}

// A restart in the middle of what the inventory and the box do loses no chip and makes none twice.
TEST_F(InventoryStorageTest, ARestartMidwayLosesNothingAndDoublesNothing) {
    // a chip on its way out of the inventory
    Chip* out = stow("Tool_2", 10);
    const int id = out->id;
    openInventory();
    testing_support::tapObject(*app, out->gameObject());
    app->advance(0.3);
    reboot();
    ASSERT_EQ(ItemsController::chips().size(), 1u);
    EXPECT_EQ(ItemsController::chips().front()->id, id);
    EXPECT_TRUE(ItemsController::chips().front()->inInventory()) << "it lands only once it has landed";
    expectRecordsAgree();

    // a sale, then a restart: the coins stay and the chip stays sold
    place("Tool_3", 12);
    tapCell(12);
    const int before = coins();
    testing_support::tapObject(*app, GameUI::instance()->costButton.get());
    app->runFrames(1);
    reboot();
    EXPECT_EQ(coins(), before + item("Tool_3")->cost());
    EXPECT_EQ(itemAt(12), "");
    EXPECT_FALSE(GameUI::instance()->undoButton->activeSelf());
    expectRecordsAgree();

    // a reward on its way into the storage box
    StorageController::addItem(item("Flower_1"));
    reboot();
    EXPECT_EQ(StorageController::itemsIds(), std::vector<std::string>{"Flower_1"});
}

TEST_F(InventoryStorageTest, TheStorageBoxShowsItsCountAndKeepsEachBoardsItems) {
    StorageController& box = *StorageController::instance();
    EXPECT_TRUE(StorageController::itemsIds().empty()) << "a first run holds nothing";
    EXPECT_FALSE(box.chip->gameObject()->activeSelf());
    EXPECT_FALSE(box.redPoint->activeSelf());

    RewardPiece::grant(item("Tool_2"));  // a reward lands in the box
    EXPECT_TRUE(box.chip->gameObject()->activeSelf());
    EXPECT_TRUE(box.redPoint->activeSelf());
    EXPECT_EQ(box.redPointNum->text, "1");
    EXPECT_TRUE(box.shinePS->activeSelf());

    Item* eventItem = nullptr;
    for (Item* it : ItemsController::items())
        if (it && it->isEventItem()) eventItem = it;
    ASSERT_NE(eventItem, nullptr);
    StorageController::addItem(eventItem);
    EXPECT_EQ(prefs().GetString("STORAGE_ITEMS_EVENT", ""), eventItem->id);
    EXPECT_EQ(box.redPointNum->text, "1") << "the event's item waits for the event board";
    EXPECT_EQ(box.chip->item->id, "Tool_2");
}

// Once the first-time hand has shown, more than four items make the hand over the box pulse.
TEST_F(InventoryStorageTest, FiveItemsInTheBoxMakeTheHandPulseFourDoNot) {
    StorageController& box = *StorageController::instance();
    StorageController::addItem(item("Tool_1"));
    StorageController::addItem(item("Tool_1"));  // the box was showing: the first-time hand
    EXPECT_EQ(prefs().GetInt("FirstGetBox", 0), 1);
    for (int i = 0; i < 2; ++i) StorageController::addItem(item("Tool_1"));
    EXPECT_FALSE(box.hands->activeSelf()) << "four";
    StorageController::addItem(item("Tool_1"));
    EXPECT_TRUE(box.hands->activeSelf()) << "five";
    EXPECT_EQ(box.redPointNum->text, "5");
    app->advance(1.0);
    EXPECT_LT(box.hands->transform().localScale.x, 1.0f) << "pulsing";
    testing_support::tapObject(*app, box.chip->gameObject());
    EXPECT_FALSE(box.hands->activeSelf());
    EXPECT_EQ(box.redPointNum->text, "4");
}

}  // namespace
}  // namespace board_test
