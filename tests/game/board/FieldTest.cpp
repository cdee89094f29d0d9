#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "game/board/FieldConfig.h"
#include "game/board/GameModeContainer.h"
#include "game/board/GameUI.h"
#include "game/board/InventoryController.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

struct StartCell {
    int cell;
    std::string item;
    int cover;
};

// The regular layout's start items in cell order, the empty cells left out.
std::vector<StartCell> layoutCells() {
    std::vector<StartCell> out;
    const auto* layout = engine::DataAssets::Load<FieldConfig>("Fields/RegularField");
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 7; ++col)
            if (const auto* start = layout->at(row, col); start && start->item)
                out.push_back({col + 7 * row, start->item->id, start->trash});
    return out;
}

using FieldTest = BoardTest;

TEST_F(FieldTest, AFirstStartLaysOutTheRegularLayoutInRowOrderWithItsCovers) {
    const auto expected = layoutCells();
    ASSERT_EQ(expected.size(), 63u) << "every start cell names an item";
    ASSERT_EQ(FieldController::cellsList().size(), 63);
    std::string ids;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const auto& want = expected[k];
        SCOPED_TRACE("cell " + std::to_string(want.cell));
        Chip* c = at(want.cell);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->id, static_cast<int>(k));  // ids 0, 1, ... in row order
        EXPECT_EQ(c->item->id, want.item);
        EXPECT_EQ(prefs().GetInt(key(c, "_CELL_ID"), -9), want.cell);
        EXPECT_EQ(prefs().GetString(key(c, "_ITEM_ID"), ""), want.item);
        EXPECT_EQ(prefs().GetInt(key(c, "_TRASH"), -9), want.cover);
        ids += (ids.empty() ? "" : ",") + std::to_string(k);
    }
    EXPECT_EQ(storedIds(), ids);
    EXPECT_EQ(Chip::lastId(), static_cast<int>(expected.size()) - 1);
    // the boxes show their box and no picture, the webs their picture greyed under the web
    Chip* boxed = at(0);
    EXPECT_TRUE(boxed->boxIcon->activeSelf());
    EXPECT_FALSE(boxed->icon->gameObject()->activeSelf());
    Chip* webbed = at(21);
    EXPECT_TRUE(webbed->webIcon->activeSelf());
    EXPECT_EQ(webbed->icon->sprite, webbed->item->id);  // no art: the picture is named after the item
    // only what lies open is found: an item under a box or a web is not, until it is uncovered
    std::set<std::string> open;
    for (const auto& start : expected)
        if (start.cover == 0) open.insert(start.item);
    for (const auto& start : expected) {
        SCOPED_TRACE("cell " + std::to_string(start.cell));
        EXPECT_EQ(ItemsController::instance()->IsItemOpened(item(start.item)), open.count(start.item) > 0);
    }
    // a hint pair lies on the board: two open or webbed chips of one item, not both webbed
    ASSERT_NE(FieldController::hintChip1(), nullptr);
    ASSERT_NE(FieldController::hintChip2(), nullptr);
    EXPECT_EQ(FieldController::hintChip1()->item, FieldController::hintChip2()->item);
}

TEST_F(FieldTest, ARestartLoadsTheSavedChipsBackWithoutNewIds) {
    clearBoard();
    place("Tool_1", 3);
    place("Tool_1", 10, 1);
    place("Flower_2", 40, 2);
    Chip* source = place("Toolbox_5", 62);
    source->dropsLeft(4);
    const int last = Chip::lastId();
    const std::string ids = storedIds();

    restart();
    showBoard();
    EXPECT_EQ(Chip::lastId(), last);
    EXPECT_EQ(storedIds(), ids);
    EXPECT_EQ(ItemsController::chips().size(), 4u);
    EXPECT_EQ(itemAt(3), "Tool_1");
    EXPECT_EQ(itemAt(10), "Tool_1");
    EXPECT_EQ(at(10)->trash(), 1);
    EXPECT_EQ(at(40)->trash(), 2);
    EXPECT_EQ(at(62)->dropsLeft(), 4);
    EXPECT_EQ(FieldController::hintChip1(), at(3));
    EXPECT_EQ(FieldController::hintChip2(), at(10));
}

TEST_F(FieldTest, AtTheLastChipIdNoIdIsReusedAndNoChipIsLost) {
    constexpr int kMax = std::numeric_limits<int>::max();
    clearBoard();
    Chip* toolbox = place("Toolbox_5", 31);
    place("Tool_3", 10);
    place("Tool_3", 11);
    prefs().SetInt("CHIP_LAST_ID", kMax - 1);
    tapCell(31);
    tapCell(31);  // the last id goes to the drop
    ASSERT_EQ(itemAt(24), "Tool_1");
    EXPECT_EQ(at(24)->id, kMax);
    const int energy = Currency::GetValue(ItemType::Energy);
    const int dropsLeft = toolbox->dropsLeft();

    // no id left: a drop spends nothing, a merge leaves both chips where they were
    tapCell(31);
    EXPECT_EQ(Currency::GetValue(ItemType::Energy), energy);
    EXPECT_EQ(toolbox->dropsLeft(), dropsLeft);
    dragCells(10, 11);
    EXPECT_EQ(itemAt(10), "Tool_3");
    EXPECT_EQ(itemAt(11), "Tool_3");
    EXPECT_EQ(Chip::lastId(), kMax);
    EXPECT_TRUE(engine::Log::Contains("the chip ids are used up", engine::LogLevel::Error));

    const std::string ids = storedIds();
    restart();
    showBoard();
    EXPECT_EQ(storedIds(), ids);
    EXPECT_EQ(ItemsController::chips().size(), 4u);
    EXPECT_EQ(at(24)->id, kMax);

    // a damaged counter below the first id goes on after the highest listed one: that is the last
    prefs().SetInt("CHIP_LAST_ID", -7);
    const int energyNow = Currency::GetValue(ItemType::Energy);
    tapCell(31);
    tapCell(31);
    EXPECT_EQ(Currency::GetValue(ItemType::Energy), energyNow);
    EXPECT_EQ(ItemsController::chips().size(), 4u);
    EXPECT_EQ(storedIds(), ids);
}

TEST_F(FieldTest, TheKeySchemeFollowsEachChipFromCreationToRemoval) {
    clearBoard();
    const int before = Chip::lastId();
    Chip* a = place("Tool_1", 0);
    Chip* b = place("Flower_1", 1);
    EXPECT_EQ(a->id, before + 1);
    EXPECT_EQ(b->id, before + 2);
    EXPECT_EQ(prefs().GetInt("CHIP_LAST_ID", -9), b->id);
    EXPECT_EQ(prefs().GetString(key(a, "_ITEM_ID"), ""), "Tool_1");
    EXPECT_EQ(prefs().GetInt(key(a, "_CELL_ID"), -9), 0);
    EXPECT_FALSE(prefs().HasKey(key(a, "_FIELD_NAME")));  // written only on the event board

    a->dropsLeft(2);
    a->lastDropTime(engine::DateTime(2030, 5, 6, 7, 8, 9));
    engine::DateTime back;
    ASSERT_TRUE(engine::DateTime::TryParse(prefs().GetString(key(a, "_LAST_DROP_TIME"), ""), back));
    EXPECT_EQ(back, engine::DateTime(2030, 5, 6, 7, 8, 9));

    const int aId = a->id;
    a->remove();
    app->runFrames(1);
    EXPECT_FALSE(prefs().HasKey("CHIP_" + std::to_string(aId) + "_ITEM_ID"));
    EXPECT_FALSE(prefs().HasKey("CHIP_" + std::to_string(aId) + "_CELL_ID"));
    // the rest of its record stays; the id is never handed out again
    EXPECT_TRUE(prefs().HasKey("CHIP_" + std::to_string(aId) + "_TRASH"));
    EXPECT_TRUE(prefs().HasKey("CHIP_" + std::to_string(aId) + "_DROPS_LEFT"));
    EXPECT_EQ(storedIds(), std::to_string(b->id));
    Chip* c = place("Tool_1", 0);
    EXPECT_EQ(c->id, b->id + 1);
}

TEST_F(FieldTest, RemovingTheSelectedChipTakesEveryCopyOfItsIdAndTheSelectionWithIt) {
    clearBoard();
    Chip* a = place("Tool_4", 9);
    place("Tool_1", 10);
    ItemsController::saveChipsIds(a->id);  // however its id came to be listed twice
    std::vector<Chip*> selected;
    engine::Subscription sub = Chip::Selected().Subscribe([&](Chip* c) { selected.push_back(c); });
    tapCell(9);
    ASSERT_EQ(Chip::instance(), a);
    const std::string id = std::to_string(a->id);
    a->remove();
    EXPECT_EQ(selected, (std::vector<Chip*>{a, nullptr}));
    EXPECT_EQ(Chip::instance(), nullptr);
    EXPECT_EQ(GameUI::instance()->itemTitleText->text, "");
    for (const auto& listed : listedIds()) EXPECT_NE(listed, id);
    EXPECT_FALSE(prefs().HasKey("CHIP_" + id + "_ITEM_ID"));
    a->remove();  // a second removal changes nothing
    app->runFrames(1);
    EXPECT_EQ(listedIds().size(), 1u);
}

TEST_F(FieldTest, ABadSaveLoadsWhatItCanOnceAndKeepsWhatItCannotRead) {
    stop();
    savePath = dir.file("bad.db");
    {
        engine::App writer(testing_support::quietOptions(savePath));
        auto& p = writer.prefs();
        p.SetInt("CHIP_LAST_ID", 9);
        // 1 twice, 2 without an item, "x" no number, 3 an item the catalog lacks, 4 beside a chip's cell
        p.SetString("CHIPS_IDS", ",1,1,2,x,3,4,5");
        for (int id : {1, 3, 4, 5}) p.SetString("CHIP_" + std::to_string(id) + "_ITEM_ID", id == 3 ? "Gone_9" : "Tool_1");
        p.SetInt("CHIP_1_CELL_ID", 7);
        p.SetInt("CHIP_2_CELL_ID", 8);
        p.SetInt("CHIP_3_CELL_ID", 9);
        p.SetInt("CHIP_4_CELL_ID", 7);  // the same cell as chip 1
        p.SetInt("CHIP_5_CELL_ID", 80);  // no such cell
        writer.shutdown();
    }
    boot();
    showBoard();
    EXPECT_EQ(ItemsController::chips().size(), 2u);
    EXPECT_EQ(at(7)->id, 1);
    Chip* moved = at(0);  // the first free cell
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->id, 4);
    EXPECT_EQ(prefs().GetInt("CHIP_4_CELL_ID", -9), 0);
    // the doubled entry went; what could not load keeps its id and its record
    EXPECT_EQ(storedIds(), "1,2,x,3,4,5");
    EXPECT_TRUE(prefs().HasKey("CHIP_3_ITEM_ID"));
    EXPECT_TRUE(prefs().HasKey("CHIP_5_ITEM_ID"));
    EXPECT_TRUE(engine::Log::Contains("is listed twice"));
    EXPECT_TRUE(engine::Log::Contains("is not a number"));
}

TEST_F(FieldTest, TheFirstFreeCellIsTheLowestEmptyOneAndNoneOnAFullBoard) {
    clearBoard();
    EXPECT_EQ(FieldController::firstFreeCellId(), 0);
    place("Tool_1", 0);
    place("Tool_1", 1);
    EXPECT_EQ(FieldController::firstFreeCellId(), 2);
    fill("Flower_1");
    EXPECT_EQ(FieldController::firstFreeCellId(), -1);
    EXPECT_EQ(FieldController::GetFirstFreeCellId(GameMode::Event), 0);  // the event board is its own
    at(30)->remove();
    EXPECT_EQ(FieldController::firstFreeCellId(), 30);  // free at once, though its object goes at the frame's end
}

TEST_F(FieldTest, TheEventBoardLoadsOnlyItsOwnChipsAndNoInventoryChip) {
    clearBoard();
    place("Tool_1", 5);
    Chip* kept = place("Tool_2", 6);
    kept->cellId(-1);  // as if it waited in the inventory
    // an event chip from an earlier entry of the event room
    prefs().SetInt("CHIP_LAST_ID", Chip::lastId() + 1);
    const int eventId = Chip::lastId();
    prefs().SetString("CHIP_" + std::to_string(eventId) + "_ITEM_ID", "BPToy_1");
    prefs().SetInt("CHIP_" + std::to_string(eventId) + "_CELL_ID", 5);
    prefs().SetString("CHIP_" + std::to_string(eventId) + "_FIELD_NAME", "EVENT_");
    ItemsController::saveChipsIds(eventId);
    EventController::setEventFieldCreated(true);
    EventConfig config;
    config.sceneName = "Event_1";
    config.fieldConfig = engine::DataAssets::Load<FieldConfig>("Fields/EventField_1_Birthday");
    EventController::events() = {config};
    EventController::instance()->activateEventVars();
    ASSERT_EQ(FieldController::Mode(), GameMode::Event);
    EXPECT_EQ(itemAt(5), "BPToy_1");
    int onEventBoard = 0;
    for (const auto& cellRef : FieldController::GetField(GameMode::Event)) onEventBoard += Field::chipIn(cellRef.get()) ? 1 : 0;
    EXPECT_EQ(onEventBoard, 1);
    // nothing of the story board was touched
    EXPECT_EQ(prefs().GetInt(key(kept, "_CELL_ID"), -9), -1);
    EXPECT_FALSE(prefs().HasKey(key(kept, "_FIELD_NAME")));
}

TEST_F(FieldTest, AModeContainerShowsTheContainerOfTheModeAndHidesTheOther) {
    auto* regular = engine::GameObject::Create("A");
    auto* event = engine::GameObject::Create("B");
    auto* modes = engine::GameObject::Create("Modes")->AddComponent<GameModeContainer>();
    modes->_containers = {{GameMode::Regular, regular}, {GameMode::Event, event}, {GameMode::Event, regular}};
    modes->Setup(GameMode::Event);
    EXPECT_FALSE(regular->activeSelf());
    EXPECT_TRUE(event->activeSelf());
    EXPECT_EQ((*modes)[GameMode::Event], event);  // the mode listed twice keeps its first container
    EXPECT_TRUE(engine::Log::Contains("listed twice"));
    modes->Setup(GameMode::Regular);
    EXPECT_TRUE(regular->activeSelf());
    EXPECT_FALSE(event->activeSelf());
}

}  // namespace
}  // namespace board_test
