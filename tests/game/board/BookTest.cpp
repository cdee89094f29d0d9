/*
 * Drives the collection book with simulated taps and checks what its window shows against the
 * game's own state. The fixture leaves the room screen up, the book is opened from its button
 * there, and its parts are then read by path under the window's "ui" node. Tests set tasks, open
 * rooms or discoveries before opening the book, then compare its pages, red points and coins with
 * the task, room, item and currency data. Reward tests first mark the waiting rewards as taken, so
 * that only the discoveries they make themselves count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GList.h"
#include "engine/toolkit/GProgressBar.h"
#include "game/board/BookCsUI.h"
#include "game/board/ItemExtensions.h"
#include "game/board/ItemActiveInfo.h"
#include "game/board/ItemsInfoPanel.h"
#include "game/core/L.h"
#include "game/economy/Currency.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/ui/Badge.h"
#include "game/ui/InfoPopup.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/PackageWindows.h"

namespace board_test {
namespace {

using testing_support::childAt;

// The collection book as the player opens it from the room screen.
class BookTest : public BoardTest {
protected:
    // The base set-up has to run first: it boots the app and ends on the board screen. The book
    // button belongs to the room screen, so that screen is brought up before a test tries to tap
    // it.
    void SetUp() override {
        BoardTest::SetUp();
        UIController::screens()["RoomUI"]->showScreen_();
        app->runFrames(2);
    }
    // Goes through the real button and input, then looks the window up after a few frames. The
    // check is a non-fatal EXPECT because gtest's ASSERT macros can't be used in a function that
    // returns a value.
    engine::GComponent* openBook() {
        testing_support::tapObject(*app, RoomUI::instance()->_bookButton->gameObject());
        app->runFrames(3);
        engine::GComponent* book = testing_support::openWindow("ui://BookUI/BookUI");
        EXPECT_NE(book, nullptr);
        return book;
    }
    // Paths are relative to the window's "ui" child, so "btn3/red" is looked up as "ui/btn3/red".
    // A failed lookup is reported with the short path.
    static engine::GObject* in(engine::GComponent* book, const std::string& path) {
        engine::GObject* o = childAt(book, "ui/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // The look of a component is read from the selected page index of one of its controllers, so a
    // test compares states as numbers.
    static int page(engine::GObject* o, const char* controller) {
        return o->asCom()->GetController(controller)->selectedIndex();
    }
    // Runs one frame after the tap, so that the next read sees the book after it has reacted.
    void tapIn(engine::GComponent* book, const std::string& path) {
        testing_support::tapGObject(*app, in(book, path));
        app->runFrames(1);
    }
    static std::string text(engine::GComponent* book, const std::string& path) { return in(book, path)->text(); }
    static engine::GList* chain(engine::GComponent* book) { return in(book, "list1")->asList(); }
    // The chain cell of that item on the page shown.
    static engine::GObject* cellOf(engine::GComponent* book, const Item* item) {
        // The pointer form of any_cast gives null instead of throwing when a cell holds something
        // other than an Item*, so such cells are skipped. Only the page on show is searched: page
        // to the right chain first, or the result is null.
        for (engine::GObject* cell : chain(book)->children())
            if (Item** kept = std::any_cast<Item*>(&cell->data); kept && *kept == item) return cell;
        return nullptr;
    }
    ItemsController& catalog() { return *ItemsController::instance(); }
    // No discovery reward waits: the start board's are marked taken without paying them.
    void takeEveryReward() {
        // Sets the taken mark directly, which leaves the coin balance alone, and then refreshes
        // the badges so that they agree with the marks.
        for (Item* it : ItemsController::items())
            if (catalog().CanGetReward(it)) catalog().SetItemReward(it);
        Badge::updateView(BadgeType::All);
    }
    static Room* room(int id) {
        for (Room* r : RoomController::rooms())
            if (r->id == id) return r;
        return nullptr;
    }
};

TEST_F(BookTest, TheAlbumOpensOnTheLastRoomsPageAndShowsHowFarEachRoomIs) {
    ASSERT_EQ(RoomController::rooms().size(), 3u);
    ASSERT_EQ(Room::lastOpenedRoom(), room(1));
    std::vector<Task*> living;
    for (Task* t : TasksController::tasks())
        if (t->room == room(1)) living.push_back(t);
    ASSERT_EQ(living.size(), 8u);
    // A task counts as done here when it is inactive and has a variant chosen; 0 is the first
    // variant.
    auto complete = [](Task* t) {
        t->active(false);
        t->variant(0);
    };
    complete(living[0]);
    complete(living[1]);

    engine::GComponent* book = openBook();
    EXPECT_EQ(page(in(book, ""), "c1"), 0) << "the album first";
    // Two rooms share a page, so three rooms make two pages, the second one half empty.
    EXPECT_EQ(text(book, "num"), "1/2");
    EXPECT_EQ(text(book, "txt1"), L::s(room(1)->title));
    EXPECT_EQ(text(book, "txt2"), L::s(room(2)->title));
    engine::GObject* top = in(book, "photo1");
    engine::GObject* bottom = in(book, "photo2");
    EXPECT_EQ(page(top, "c1"), 1);
    EXPECT_EQ(page(bottom, "c1"), 0) << "the kitchen is not open yet";
    EXPECT_FALSE(bottom->touchable());
    // Two of the room's eight tasks are done: 2 / 8 = 25 percent. This is why the count of eight
    // is asserted above.
    EXPECT_DOUBLE_EQ(childAt(top, "bar")->asProgress()->value(), 25);
    EXPECT_TRUE(childAt(top, "playBtn")->visible());
    EXPECT_FALSE(in(book, "leftBtn")->visible());
    EXPECT_TRUE(in(book, "rightBtn")->visible());

    tapIn(book, "rightBtn");
    EXPECT_EQ(text(book, "num"), "2/2");
    EXPECT_EQ(text(book, "txt1"), L::s(room(3)->title));
    // The unused photo is hidden through its alpha and made untouchable, so both are checked
    // rather than its visible flag.
    EXPECT_FLOAT_EQ(in(book, "photo2")->alpha(), 0) << "no fourth room";
    EXPECT_FALSE(in(book, "photo2")->touchable());
    EXPECT_FALSE(in(book, "rightBtn")->visible());
    EXPECT_TRUE(in(book, "leftBtn")->visible());

    // a finished room hides its bar; its X closes the book
    for (Task* t : living) complete(t);
    // The tasks were finished while page two was showing; turning back to page one shows the first
    // room again, now with eight of eight done.
    tapIn(book, "leftBtn");
    EXPECT_FALSE(childAt(in(book, "photo1"), "bar")->visible());
    EXPECT_FALSE(childAt(in(book, "photo1"), "playBtn")->visible());
    tapIn(book, "cloBtn");
    app->runFrames(1);
    EXPECT_EQ(testing_support::openWindow("ui://BookUI/BookUI"), nullptr);
}

TEST_F(BookTest, TappingAnOpenRoomTravelsThereAndClosesTheBook) {
    // Makes the second room the last opened one directly, without playing through the first, so
    // that its photo can be tapped.
    Room::lastOpenedRoom(room(2));
    engine::GComponent* book = openBook();
    ASSERT_EQ(page(in(book, "photo2"), "c1"), 1);
    tapIn(book, "photo2");
    app->advance(2);
    EXPECT_EQ(Room::currentOpenedRoom(), room(2));
    EXPECT_EQ(testing_support::openWindow("ui://BookUI/BookUI"), nullptr);
    // The scene itself must be loaded too, not just the current room changed.
    EXPECT_NE(engine::SceneManager::GetSceneByName("Room2"), nullptr);

    book = openBook();  // the room already shown: the book only closes
    tapIn(book, "photo2");
    app->advance(1);
    EXPECT_EQ(Room::currentOpenedRoom(), room(2));
    EXPECT_EQ(testing_support::openWindow("ui://BookUI/BookUI"), nullptr);
}

TEST_F(BookTest, EachCategoryPagesThroughItsChainsWithTheirRelatedItems) {
    engine::GComponent* book = openBook();
    tapIn(book, "btn2");
    EXPECT_EQ(page(in(book, ""), "c1"), 1);
    EXPECT_EQ(text(book, "title"), L::s("抽屉"));
    EXPECT_EQ(text(book, "num"), "1/13");
    EXPECT_EQ(chain(book)->numItems(), static_cast<int>(ItemsController::GetSameTypeByItem(ItemType::Drawer).size()));
    EXPECT_EQ(in(book, "list2")->asList()->numItems(), 3) << "the Drawer row of Book.csv";
    EXPECT_FALSE(in(book, "leftBtn")->visible());
    // Twelve steps from page 1 end on page 13, the last, where the right button has to disappear.
    for (int i = 0; i < 12; ++i) tapIn(book, "rightBtn");
    EXPECT_EQ(text(book, "num"), "13/13");
    EXPECT_EQ(text(book, "title"), L::s("秋日大树"));
    EXPECT_FALSE(in(book, "rightBtn")->visible());

    // the boxes' first page holds the four simple chests
    tapIn(book, "btn4");
    EXPECT_EQ(text(book, "num"), "1/5");
    EXPECT_EQ(text(book, "title"), L::s("特殊箱子"));
    std::vector<Item*> shown;
    for (engine::GObject* cell : chain(book)->children()) shown.push_back(*std::any_cast<Item*>(&cell->data));
    // Comparing whole vectors checks the order of the cells as well as which chests are shown.
    EXPECT_EQ(shown, ItemsController::GetSimpleChest());

    // an undiscovered item shows only its level
    tapIn(book, "btn5");
    Item* gem5 = ItemsController::GetItemByID("Gem_5");
    ASSERT_FALSE(catalog().IsItemOpened(gem5));
    // This item's chain is on the tab's second page, and cellOf sees only the page shown.
    tapIn(book, "rightBtn");
    engine::GObject* cell = cellOf(book, gem5);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(page(cell, "c1"), 0);
    EXPECT_EQ(childAt(cell, "txt")->text(), "5");
    EXPECT_EQ(childAt(cell, "loader")->icon(), "");
}

// Nothing is taken between the steps, so the waiting rewards add up: 0, 1, 2, 3, then 4. The
// take-all button stays off at three and comes on at four.
TEST_F(BookTest, RedPointsAndTheTakeAllFollowTheWaitingRewards) {
    takeEveryReward();
    item("SimpleChest3_1")->rewardValue = 2;  // so one simple chest has a reward to take
    engine::GComponent* book = nullptr;
    // Tabs count from 0 but their buttons start at btn2, so tab 2 is btn4. The book is captured by
    // reference because each step closes it and opens it again.
    auto red = [&](int tab) { return in(book, "btn" + std::to_string(tab + 2) + "/red")->visible(); };
    struct Step {
        const char* discover;
        int tab;  // whose point lights
        bool takeAll;
    };
    const Step steps[] = {
        {"", -1, false},
        {"FancyChest_3", 2, false},
        {"SimpleChest3_1", 2, false},  // one page for the four simple chests, counted all the same
        {"Tool_4", 1, false},          // exactly three waiting: no take-all yet
        {"Lamp_4", 0, true},           // four
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.discover);
        if (*s.discover) catalog().SetItemOpened(item(s.discover));
        book = openBook();
        // The first step has no tab of its own (-1), so it falls back to tab 0, btn2.
        tapIn(book, "btn" + std::to_string(std::max(s.tab, 0) + 2));
        if (s.tab == -1) {
            for (int tab = 0; tab < 4; ++tab) EXPECT_FALSE(red(tab)) << tab;
        } else {
            EXPECT_TRUE(red(s.tab));
        }
        EXPECT_EQ(in(book, "getAllBtn")->touchable(), s.takeAll);
        EXPECT_FLOAT_EQ(in(book, "getAllBtn")->alpha(), s.takeAll ? 1 : 0);
        tapIn(book, "cloBtn");
    }
    // The totals per tab after all steps: one lamp, one tool, two chests, and nothing in the last
    // tab.
    EXPECT_EQ(BookCsUI::ItemUnGetArr(), (std::array<int, 4>{1, 1, 2, 0}));
}

TEST_F(BookTest, TakingOneRewardPaysItFliesItsCoinAndClearsTheRedPoint) {
    takeEveryReward();
    Item* tool = item("Tool_4");
    ASSERT_FALSE(catalog().IsItemOpened(tool));
    catalog().SetItemOpened(tool);
    engine::GComponent* book = openBook();
    tapIn(book, "btn3");
    engine::GObject* cell = cellOf(book, tool);
    ASSERT_NE(cell, nullptr);
    // The cell's pages as these tests meet them: 0 is undiscovered, 2 has a reward waiting, 1 has
    // it taken.
    EXPECT_EQ(page(cell, "c1"), 2);
    EXPECT_EQ(page(childAt(cell, "currenIcon"), "type"), 0) << "coins";
    EXPECT_EQ(childAt(cell, "num")->text(), "x" + std::to_string(tool->rewardValue));
    EXPECT_TRUE(in(book, "btn3/red")->visible());

    const int coins = Currency::GetValue(ItemType::Coin);
    // Counted before the tap, so that the flying coin shows up as exactly one extra child of the
    // window.
    const int children = book->numChildren();
    testing_support::tapGObject(*app, cell);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + tool->rewardValue);
    EXPECT_EQ(page(cell, "c1"), 1);
    EXPECT_FALSE(in(book, "btn3/red")->visible());
    EXPECT_EQ(book->numChildren(), children + 1) << "a coin flies";
    // A little longer than the flight, so that the coin has landed and been removed.
    app->advance(BookCsUI::kFlySeconds + 0.1);
    EXPECT_EQ(book->numChildren(), children) << "and is gone when it lands";
    testing_support::tapGObject(*app, cell);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + tool->rewardValue) << "a second tap pays nothing";
}

// The book, the information popup and the take-all all pay an item's discovery reward once, however
// many of its chips were found together and across a restart.
TEST_F(BookTest, ADiscoveryRewardIsPaidOnceAlsoAfterARestartAndForTwoChipsFoundInOneFrame) {
    clearBoard();
    takeEveryReward();
    Item* tool = item("Tool_5");
    ASSERT_FALSE(catalog().IsItemOpened(tool));
    place("Tool_5", 20);
    // No frame runs between the two placements, so both chips are on the board before the count is
    // read. The reward belongs to the item, so one waits, not two.
    place("Tool_5", 21);  // the same frame
    app->runFrames(1);
    EXPECT_EQ(BookCsUI::GetUnGetRewardNum(), 1);
    Badge* badge = RoomUI::instance()->_bookButton->gameObject()->child("Badge")->GetComponent<Badge>();
    EXPECT_TRUE(badge->gameObject()->activeSelf());
    EXPECT_EQ(badge->counterText->text, "1");

    const int coins = Currency::GetValue(ItemType::Coin);
    engine::GComponent* book = openBook();
    tapIn(book, "btn3");
    testing_support::tapGObject(*app, cellOf(book, tool));
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + tool->rewardValue);
    EXPECT_FALSE(badge->gameObject()->activeSelf()) << "nothing waits";
    // With nothing left waiting, a take-all must not open the reward window.
    catalog().PutAllRewards();
    app->runFrames(2);
    EXPECT_EQ(testing_support::openWindow("ui://CommonUI/RewardUI"), nullptr) << "nothing to take";

    restart();
    app->advance(1);
    // The item is looked up afresh after the restart instead of reusing the earlier pointer. The
    // coin baseline is a plain number and still holds.
    tool = item("Tool_5");
    EXPECT_FALSE(catalog().CanGetReward(tool));
    // Asking for the payment directly must also be refused, with the taken mark surviving the
    // restart.
    EXPECT_FALSE(catalog().PutReward(tool));
    ItemExtensions::ShowInfo(tool);
    app->advance(0.3);
    auto* info = UIController::popups().find("InfoPopup")->GetComponent<InfoPopup>();
    // Children count from 0, so child 4 is the fifth cell; the assertion below confirms that it
    // holds this item before its icon is read.
    auto* cell = info->_panel->_cellsGroup->child(4)->child("Active")->GetComponent<ItemActiveInfo>();
    ASSERT_EQ(cell->item(), tool);
    EXPECT_FALSE(cell->RewardIcon->activeSelf());
    // Measured from the balance before the first tap: after the book, the take-all, the restart
    // and the direct request, exactly one reward has been added.
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + tool->rewardValue);
}

}  // namespace
}  // namespace board_test
