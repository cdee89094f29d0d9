/*
 * Exercises item costs, chains, groupings, name tables, source lookups, caches and weighted drops
 * on hand-made data, so no shipped content can change a result. The fixture starts an app over an
 * empty folder, and its helpers append items and chips to the static lists of ItemsController that
 * the lookups read. The order of helper calls is therefore part of each case: it becomes catalog
 * or chip order, which settles ties. The last test does without the fixture, since it has to write
 * item files to disk before its app and controller exist.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "game/board/Chip.h"
#include "game/board/FindPopup.h"
#include "game/board/Item.h"
#include "game/board/ItemPercent.h"
#include "game/board/ItemsController.h"
#include "game/economy/Currency.h"
#include "game/progression/DailyTask.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "tests/support/GameFixture.h"

namespace {

// A catalog built in memory, on a run with no content, and chips that are only their record.
class CatalogTest : public ::testing::Test {
protected:
    // The content folder is an empty temporary one, so the items a fixture test sees are the ones
    // it adds. The app has to be running before a test body creates game objects or reads the
    // clock and prefs.
    void SetUp() override {
        auto o = testing_support::quietOptions();
        o.contentDir = dir.path().string();
        app = std::make_unique<engine::App>(o);
    }
    void TearDown() override { app.reset(); }

    // Appends to the shared catalog, so call order is catalog order. The catalog holds raw
    // pointers; a deque keeps its elements in place when it grows at the end, while a vector could
    // move them and leave earlier pointers dangling.
    Item* item(const std::string& id, ItemType type, int level) {
        Item& it = owned.emplace_back();
        it.id = id;
        it.type = type;
        it.level = level;
        ItemsController::items().push_back(&it);
        return &it;
    }
    // The level is 1 whatever the id suggests, so Toolbox_5 is a level 1 item here. Each drop gets
    // the same weight, and the charge time of 60 seconds is what the clock jump of 61 in the field
    // test has to exceed.
    Item* source(const std::string& id, ItemType type, std::vector<Item*> drops) {
        Item* it = item(id, type, 1);
        it->isSource = true;
        it->rechargeDuration = 60;
        for (Item* d : drops) it->drops.push_back({d, 1});
        return it;
    }
    // A chip lying in a cell (cell -1: the inventory), with a charge ready or not.
    Chip* chip(Item* it, int cell = 0, int cover = 0, bool ready = true) {
        // A ready chip has 3 drops left. One that is not ready has 0 and a last drop stamped now,
        // so its full charge time still lies ahead. Nothing here checks that a cell is free, so
        // several chips may share cell 0.
        auto* c = engine::GameObject::Create("Chip")->AddComponent<Chip>();
        c->item = it;
        c->id = nextId++;
        c->cellId(cell);
        c->trash(cover);
        c->dropsLeft(ready ? 3 : 0);
        c->lastDropTime(engine::Clocks::Now());
        ItemsController::chips().push_back(c);
        return c;
    }

    // The app is reset in TearDown, while the folder and the items it worked with still exist.
    // Members are destroyed in reverse order, so keeping the app last holds to the same order.
    testing_support::TempDir dir;
    std::deque<Item> owned;
    int nextId = 0;
    std::unique_ptr<engine::App> app;
};

// Costs are 0 up to level 0, then 1, 2 and 4. Level 4 jumps to 12, and from there each level
// doubles: level 10 is 12 * 2^6 = 768.
TEST_F(CatalogTest, CostDoublesFromTheFourthLevelOn) {
    const std::pair<int, int> table[] = {{-2, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 12}, {5, 24}, {6, 48}, {10, 768}};
    for (auto [level, cost] : table) {
        Item it;
        it.level = level;
        EXPECT_EQ(it.cost(), cost) << "level " << level;
    }
    // By the doubling rule level 200 would be 12 * 2^196, far beyond an int, so the cost stops at
    // the largest int instead of wrapping.
    Item huge;
    huge.level = 200;  // no content goes near it, but it must not overflow
    EXPECT_EQ(huge.cost(), std::numeric_limits<int>::max());
}

TEST_F(CatalogTest, NextIsTheFirstItemOfTheSameTypeOneLevelUp) {
    Item* tool1 = item("Tool_1", ItemType::Tool, 1);
    // Stands before Tool_2 in the catalog with the same level, so tool1->next() has to compare
    // types as well as levels to pass over it.
    Item* lamp2 = item("Lamp_2", ItemType::Lamp, 2);
    Item* tool2 = item("Tool_2", ItemType::Tool, 2);
    item("Tool_2b", ItemType::Tool, 2);  // a second one of that level loses to the first
    Item* tool4 = item("Tool_4", ItemType::Tool, 4);
    EXPECT_EQ(tool1->next(), tool2);
    EXPECT_EQ(tool2->next(), nullptr);  // a gap ends the chain
    EXPECT_EQ(tool4->next(), nullptr);
    EXPECT_EQ(lamp2->next(), nullptr);
}

// A coin becomes consumable only when a counter is registered for its type, while the star and the
// cup are consumable with none. The first checks must run before the registrations below, which
// change the answer.
TEST_F(CatalogTest, ConsumableFollowsTheRegisteredCounters) {
    Item* coin = item("Coin_1", ItemType::Coin, 1);
    Item* star = item("GoldenStar_1", ItemType::GoldenStar, 1);
    Item* cup = item("TournamentCup_1", ItemType::TournamentCup, 1);
    Item* tool = item("Tool_1", ItemType::Tool, 1);
    EXPECT_FALSE(coin->consumable());  // no counter on screen yet
    EXPECT_TRUE(star->consumable());
    EXPECT_TRUE(cup->consumable());
    auto* counter = engine::GameObject::Create("CoinCounter");
    Currency::registerCounter(ItemType::Coin, counter);
    // A Tool is no currency, yet registering a counter for it is enough: the answer follows the
    // registration, not the currency group.
    Currency::registerCounter(ItemType::Tool, counter);
    EXPECT_TRUE(coin->consumable());
    EXPECT_TRUE(tool->consumable());  // whatever kind the scene gives a counter
}

TEST_F(CatalogTest, TheGroupsOfTheTypes) {
    // Rows are filled by position, and six bools in a row convert silently, so reordering these
    // fields without reordering the table would still compile and check the wrong groups.
    struct Row {
        int value;
        bool currency, chest, booster, eventItem, mainField, inBook;
    };
    // The numbers are raw enum values, so the table also pins the numbering. Rows sit at the edges
    // of groups: 199, 200 and 201 are neighbours with three different answers, and 201 and 216 are
    // the two ends of the event kinds. A name proves nothing about a group: SimpleChest1 is not a
    // chest, and EventCoin is a currency but not an event item.
    const Row rows[] = {
        {0, false, false, false, false, true, true},      // Tool
        {7, false, true, false, false, true, false},      // BrownChest
        {8, false, true, false, false, true, true},       // FancyChest
        {9, false, false, false, false, true, true},      // PiggyBank
        {10, true, false, false, false, true, true},      // Coin
        {13, true, false, false, false, true, true},      // Exp
        {14, false, false, false, false, true, true},     // CabinetForCleaningTools
        {27, false, false, false, false, true, true},     // SimpleChest1
        {33, false, true, false, false, true, true},      // TutorialChest
        {34, false, true, false, false, true, false},     // TutorialFancyChest
        {36, false, false, false, false, true, false},    // Gift
        {42, false, false, true, false, false, true},     // BoosterAccelerator
        {43, false, false, true, false, false, true},     // BoosterDuplicator
        {44, true, false, false, false, true, false},     // GoldenStar
        {46, false, false, false, false, true, true},     // Book
        {199, false, false, false, false, true, false},   // TournamentGift_1
        {200, false, false, false, false, false, false},  // TournamentCup
        {201, false, false, false, true, false, false},   // BPAnimals
        {216, false, false, false, true, false, false},   // BPWood
        {999, true, false, false, false, false, false},   // EventCoin
        {1001, true, false, false, false, false, false},  // InfiniteEnergy
        {1004, true, false, false, false, false, false},  // GashaponPiece
    };
    for (const Row& r : rows) {
        Item it;
        it.type = static_cast<ItemType>(r.value);
        // Adds the enum value to a failure message, as the checks below are the same for each row.
        SCOPED_TRACE(r.value);
        EXPECT_EQ(Item::isCurrency(it.type), r.currency);
        EXPECT_EQ(it.isChest(), r.chest);
        EXPECT_EQ(it.isBooster(), r.booster);
        EXPECT_EQ(it.isEventItem(), r.eventItem);
        EXPECT_EQ(it.isMainFieldItem(), r.mainField);
        EXPECT_EQ(ItemsController::InBook(it.type), r.inBook);
    }
}

TEST_F(CatalogTest, TheNameTableGoesBothWays) {
    EXPECT_EQ(ItemsController::GetEnumName(10), "Coin");
    EXPECT_EQ(ItemsController::GetEnumName(199), "TournamentGift_1");
    EXPECT_EQ(ItemsController::GetEnumName(1004), "GashaponPiece");
    // Apart from -1, each probe lies right beside a used number: 47 after Book at 46, 198 before
    // 199, 217 after 216, 998 before 999 and 1005 after 1004. An unknown value gives an empty
    // result, not a made-up name.
    for (int gap : {-1, 47, 198, 217, 998, 1005}) EXPECT_FALSE(ItemsController::GetEnumName(gap)) << gap;
    int members = 0;
    for (auto* e = ItemTypeNames::begin(); e != ItemTypeNames::end(); ++e, ++members)
        EXPECT_EQ(ItemTypeNames::Parse(e->name), e->value) << e->name;
    // The total equals full runs of 0 to 46, 199 to 216 and 999 to 1004, that is 47 + 18 + 6 = 71.
    // Adding or removing a type means changing this number.
    EXPECT_EQ(members, 71);
    EXPECT_FALSE(ItemTypeNames::Parse("coin"));  // names are case-sensitive, as stored keys are
    // A value with no name is printed as its digits, so ToString has an answer where GetEnumName
    // has none.
    EXPECT_EQ(ItemTypeNames::ToString(static_cast<ItemType>(50)), "50");
}

// Items are added out of level order on purpose. Tool_2 comes first but is listed last, and the
// two level 1 tools keep the order they were added in, which calls for a stable sort. The simple
// chests are gathered from several types into one list ordered by level, 0, 1, 2, and the gift
// stays out.
TEST_F(CatalogTest, LookupsByTypeGoByLevelAndKeepCatalogOrderOnTies) {
    Item* c3 = item("SimpleChest3_1", ItemType::SimpleChest3, 1);
    Item* t2 = item("Tool_2", ItemType::Tool, 2);
    Item* c1 = item("SimpleChest1_2", ItemType::SimpleChest1, 2);
    Item* t1 = item("Tool_1", ItemType::Tool, 1);
    Item* t1b = item("Tool_1b", ItemType::Tool, 1);
    Item* c4 = item("SimpleChest4_0", ItemType::SimpleChest4, 0);
    item("Gift_1", ItemType::Gift, 1);
    EXPECT_EQ(ItemsController::GetSameTypeByItem(ItemType::Tool), (std::vector<Item*>{t1, t1b, t2}));
    EXPECT_EQ(ItemsController::GetSimpleChest(), (std::vector<Item*>{c4, c3, c1}));
    EXPECT_TRUE(ItemsController::GetSameTypeByItem(ItemType::Lamp).empty());
}

// The text is split at semicolons and each piece is looked up on its own, with null for a piece
// that matches nothing. Results thus line up with the ids by position, and a semicolon at the end
// adds one more null.
TEST_F(CatalogTest, ItemsByIdsHoldOneEntryPerPieceEvenWithoutAMatch) {
    Item* a = item("Coin_3", ItemType::Coin, 3);
    Item* b = item("Gem_2", ItemType::Gem, 2);
    item("Coin_3", ItemType::Coin, 3);  // a later item of the same id never answers
    EXPECT_EQ(ItemsController::GetItemsByIDs("Coin_3;Missing_1;Gem_2"), (std::vector<Item*>{a, nullptr, b}));
    EXPECT_EQ(ItemsController::GetItemsByIDs("Gem_2;"), (std::vector<Item*>{b, nullptr}));
    EXPECT_EQ(ItemsController::GetItemsByIDs(""), (std::vector<Item*>{nullptr}));
}

TEST_F(CatalogTest, SourceOnFieldPrefersAReadySourceThenALeftoverThenAnySource) {
    Item* tool1 = item("Tool_1", ItemType::Tool, 1);
    Item* tool3 = item("Tool_3", ItemType::Tool, 3);
    Item* lamp1 = item("Lamp_1", ItemType::Lamp, 1);
    Item* toolbox = source("Toolbox_5", ItemType::Toolbox, {tool1});
    Item* chest = source("Chest_1", ItemType::BrownChest, {tool1});
    Item* gift = source("Gift_1", ItemType::Gift, {tool1});
    Item* simple = source("SimpleChest2_1", ItemType::SimpleChest2, {tool1});
    // Drops only lamps, so for a tool it can match only through the item it leaves behind when it
    // is used up.
    Item* shrinking = source("Tool_Pile_1", ItemType::Drawer, {lamp1});
    shrinking->removeAfterDroppingAllItems = true;
    shrinking->itemAfterRemoving = tool1;
    Item* generator = source("Generator_1", ItemType::ElectricGenerator, {lamp1});

    // chests, simple chests and gifts never count as ready sources, however ready they are
    Chip* chestChip = chip(chest);
    chip(gift);
    chip(simple);
    chip(toolbox, 1, 1);           // under a web
    chip(toolbox, 2, 2);           // in a box
    chip(toolbox, -1);             // in the inventory
    Chip* recharging = chip(toolbox, 3, 0, false);
    Chip* leftover = chip(shrinking, 4);
    chip(generator, 5);            // ready, but drops another type
    Chip* ready = chip(toolbox, 6);

    // any level of the sought type will do
    EXPECT_EQ(Item::getSourceOnField(tool3), ready);
    ready->dropsLeft(0);  // recharging now (its last drop was just now)
    EXPECT_EQ(Item::getSourceOnField(tool3), leftover);
    leftover->trash(1);
    // the last pass takes the first uncovered source on the board that drops the type, chests too
    EXPECT_EQ(Item::getSourceOnField(tool3), chestChip);
    chestChip->cellId(-1);
    // With the chest in the inventory, the gift and simple chest chips still drop tools on the
    // board, so an answer remains. The test does not fix which one it is.
    EXPECT_NE(Item::getSourceOnField(tool3), chestChip);
    EXPECT_NE(Item::getSourceOnField(tool3), nullptr);
    // a recharging source is ready again once its charge time has passed
    engine::Clocks::SetUtcNow(engine::Clocks::UtcNow().AddSeconds(61));
    // Both uncovered toolboxes are charged by now, as 61 seconds have passed of the 60 needed. The
    // one that was added first wins.
    EXPECT_EQ(Item::getSourceOnField(tool3), recharging);

    EXPECT_EQ(Item::getSourceOnField(item("Gem_1", ItemType::Gem, 1)), nullptr);
    EXPECT_EQ(Item::getSourceOnField(nullptr), nullptr);
}

TEST_F(CatalogTest, SourceOnFieldSkipsChipsThatAreGone) {
    Item* tool1 = item("Tool_1", ItemType::Tool, 1);
    Item* toolbox = source("Toolbox_5", ItemType::Toolbox, {tool1});
    Chip* gone = chip(toolbox, 0);
    Chip* kept = chip(toolbox, 1);
    // The destroyed chip was added first and was ready, so it would be the answer if the lookup
    // still counted it.
    engine::DestroyImmediate(gone->gameObject());
    EXPECT_EQ(Item::getSourceOnField(tool1), kept);
}

TEST_F(CatalogTest, TheCatalogFinderUsesTheSamePassesWithoutTheBoard) {
    Item* tool1 = item("Tool_1", ItemType::Tool, 1);
    Item* lamp1 = item("Lamp_1", ItemType::Lamp, 1);
    Item* chest = source("Chest_1", ItemType::BrownChest, {tool1, lamp1});
    Item* shrinking = source("Pile_1", ItemType::Drawer, {lamp1});
    shrinking->removeAfterDroppingAllItems = true;
    shrinking->itemAfterRemoving = tool1;
    Item* toolbox = source("Toolbox_5", ItemType::Toolbox, {tool1});
    // The toolbox is last in the catalog and still wins, so the kind of pass counts before catalog
    // position.
    EXPECT_EQ(FindPopup::getSource(tool1), toolbox);
    toolbox->isSource = false;
    EXPECT_EQ(FindPopup::getSource(tool1), shrinking);
    EXPECT_EQ(FindPopup::getSource(lamp1), shrinking);  // a real source of lamps before the chest
    shrinking->itemAfterRemoving = nullptr;
    shrinking->isSource = false;
    // The chest has dropped tools from the start and comes first in the catalog, but it answers
    // only when no ordinary source and no leftover is left.
    EXPECT_EQ(FindPopup::getSource(tool1), chest);
    EXPECT_EQ(FindPopup::getSource(item("Gem_1", ItemType::Gem, 1)), nullptr);
}

TEST_F(CatalogTest, ItemsInActiveTasksAndActiveDailies) {
    Item* tool = item("Tool_2", ItemType::Tool, 2);
    Item* lamp = item("Lamp_1", ItemType::Lamp, 1);
    Item* flower = item("Flower_1", ItemType::Flower, 1);
    Room room;
    room.id = 1;
    RoomController::rooms().push_back(&room);
    Task story;
    story.id = "1_Task_1_1";
    story.room = &room;
    story.itemsCount = {{lamp, 1}, {tool, 2}};
    // The task goes straight into the active list, so the check depends on that list and on
    // itemsCount, not on how a task gets activated.
    TasksController::activeTasks().push_back(&story);
    DailyTask daily;
    daily.id = "Daily_1";
    daily.room = &room;
    daily.isDaily = true;
    daily.itemsCount = {{flower, 3}};
    daily.active(true);
    TasksController::dailyTasks().push_back(&daily);
    EXPECT_TRUE(tool->inActiveTask());
    EXPECT_TRUE(lamp->inActiveTask());
    EXPECT_FALSE(flower->inActiveTask());  // dailies are locked in this run
    // The daily was already active at the check above, so this run-wide switch alone turns the
    // answer to true. Both are needed: switching the daily off again below is enough to make it
    // false.
    TasksController::availableDailyTasks(true);
    EXPECT_TRUE(flower->inActiveTask());
    daily.active(false);
    EXPECT_FALSE(flower->inActiveTask());
}

// Two caches with different keys: the highest opened level is stored per type, the drop chain
// position per item id. Writing to prefs directly, behind the item's back, shows whether a getter
// answers from the cache or from storage.
TEST_F(CatalogTest, ItemCachesWriteThroughAndAreReadOncePerRun) {
    Item* tool = item("Tool_1", ItemType::Tool, 1);
    Item* tool5 = item("Tool_5", ItemType::Tool, 5);
    auto& prefs = app->prefs();
    EXPECT_EQ(tool->maxLevelOpened(), 0);
    tool5->maxLevelOpened(5);
    EXPECT_EQ(prefs.GetInt("CHIP_Tool_MAX_LEVEL", -1), 5);
    EXPECT_EQ(tool->maxLevelOpened(), 5);  // shared by every level of the type
    prefs.SetInt("CHIP_Tool_MAX_LEVEL", 2);
    EXPECT_EQ(tool->maxLevelOpened(), 5);  // from the cache

    prefs.SetInt("ITEM_Tool_5_DROP_CHAIN_ID", 3);
    tool5->OnEnable();
    EXPECT_EQ(tool5->hardDropChainId(), 3);
    tool5->hardDropChainId(4);
    EXPECT_EQ(prefs.GetInt("ITEM_Tool_5_DROP_CHAIN_ID", -1), 4);
    prefs.SetInt("ITEM_Tool_5_DROP_CHAIN_ID", 9);
    EXPECT_EQ(tool5->hardDropChainId(), 4);
    tool5->OnEnable();  // a new load reads it again
    EXPECT_EQ(tool5->hardDropChainId(), 9);
}

TEST_F(CatalogTest, AWeightedPickNeverTakesARowOfWeightZero) {
    Item a, b, c;
    // Only b and c can drop: rows with a weight of zero or less, or with no item, are left out.
    // The total is therefore 30 + 70 = 100, without the 50 of the empty row. A roll up to 30 gives
    // b, a higher one c, and a roll past the total still ends on c.
    const std::vector<ItemPercent> drops{{&a, 0}, {&b, 30}, {nullptr, 50}, {&c, 0}, {&a, -5}, {&c, 70}};
    const struct {
        float r;
        const Item* want;
    } picks[] = {{0, &b}, {0.001f, &b}, {30, &b}, {30.5f, &c}, {100, &c}, {250, &c}};
    for (auto p : picks) {
        const ItemPercent* row = ItemPercent::pick(drops, p.r);
        ASSERT_NE(row, nullptr) << p.r;
        EXPECT_EQ(row->item, p.want) << p.r;
        EXPECT_GT(row->percent, 0) << p.r;
    }
    EXPECT_FLOAT_EQ(ItemPercent::total(drops), 100);
    EXPECT_EQ(ItemPercent::pick({}, 0), nullptr);
    EXPECT_EQ(ItemPercent::pick({{&a, 0}, {&b, 0}}, 0), nullptr);

    // drawn from the run's random source: both ends of the range land on a row that can drop
    engine::Random::Script({0.0f, 1.0f, 0.31f});
    // The scripted values are used up in order and scaled by the total of 100: 0 gives b, 1 gives
    // a roll of 100 and c, and 0.31 gives 31, just past b's share, so c.
    EXPECT_EQ(ItemPercent::pick(drops)->item, &b);
    EXPECT_EQ(ItemPercent::pick(drops)->item, &c);
    EXPECT_EQ(ItemPercent::pick(drops)->item, &c);
}

// Two items with one id in the two folders: the regular one answers.
TEST(CatalogLoadTest, TheRegularFolderComesFirstAndWinsLookups) {
    testing_support::TempDir dir;
    // The stream is a temporary that closes at the end of its statement, so each file is complete
    // on disk before the app starts.
    auto write = [&](const std::string& rel, const std::string& text) {
        auto p = dir.path() / "Resources" / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    };
    write("Items/Tool_2.json", R"({"id":"Tool_2","type":"Tool","level":2})");
    write("Items/Tool_10.json", R"({"id":"Tool_10","type":"Tool","level":10})");
    write("Items/Tool_1.json", R"({"id":"Tool_1","type":"Tool","level":1,"rewardValue":5})");
    write("Events/Items/1_Birthday/BPToy_1.json", R"({"id":"BPToy_1","type":"BPToy","level":1})");
    write("Events/Items/1_Birthday/Tool_1.json", R"({"id":"Tool_1","type":"BPToy","level":2})");
    auto o = testing_support::quietOptions();
    o.contentDir = dir.path().string();
    engine::App app(o);
    app.prefs().SetInt("CHIPS_STATE_Tool_1", 1);
    // Adding the component fills the catalog, so the files have to be written and the app running
    // by this point.
    auto* catalog = engine::GameObject::Create("ItemsController")->AddComponent<ItemsController>();
    std::vector<std::string> order;
    for (Item* it : ItemsController::items()) order.push_back(it->id + "/" + ItemTypeNames::ToString(it->type));
    // Tool_10 follows Tool_2, where plain text order would put it before. The event folder's items
    // come after the regular ones, so a search from the front meets the regular Tool_1 first.
    EXPECT_EQ(order, (std::vector<std::string>{"Tool_1/Tool", "Tool_2/Tool", "Tool_10/Tool", "BPToy_1/BPToy",
                                               "Tool_1/BPToy"}));
    Item* regular = ItemsController::GetItemByID("Tool_1");
    ASSERT_NE(regular, nullptr);
    EXPECT_EQ(regular->type, ItemType::Tool);
    EXPECT_EQ(ItemsController::GetItemsByIDs("Tool_1").front(), regular);
    // both read the one stored state of the id
    EXPECT_TRUE(catalog->IsItemOpened(regular));
    // Index 4 is the event folder's Tool_1, the last of the five. The opened state is stored under
    // the id, so one stored value answers for both items.
    EXPECT_TRUE(catalog->IsItemOpened(ItemsController::items()[4]));
    // No config asset was written. The controller then keeps a null config, and the log must hold
    // no complaint about a data asset.
    EXPECT_EQ(catalog->itemsConfig, nullptr);
    EXPECT_FALSE(engine::Log::Contains("data asset"));
}

}  // namespace
