/*
 * Drives the two windows through which a player delivers tasks, the popup of one task and the list
 * of open ones, against a booted game whose rooms and tasks are swapped for test-made ones. Tests
 * make tasks, put the wanted items on the board, open a window and read its rows, counts and
 * buttons. They then deliver by a tap or a direct call and follow the completion, the rewards and
 * the TaskCompleted follow-up. Game state sits in static lists, so SetUp points those at the
 * fixture's own rooms and tasks first. A task popup needs its furniture slot made current before
 * it is shown.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "game/board/Chip.h"
#include "game/board/Field.h"
#include "game/board/FieldController.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/economy/Currency.h"
#include "game/progression/Furniture.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TaskPopup.h"
#include "game/progression/TaskSlots.h"
#include "game/progression/TasksController.h"
#include "game/progression/TasksPopup.h"
#include "tests/game/ui/MainUiFixture.h"
#include "tests/support/UiInput.h"

namespace {

using engine::GameObject;

// The booted game with a story of our own: two rooms, tasks made per test, items put on the board.
class TaskPopupsTest : public ui_test::MainUiTest {
protected:
    // The story is replaced after the base fixture has booted the game and the splash has gone, or
    // the splash would still swallow taps. The wait gives up after 600 frames rather than hanging.
    void SetUp() override {
        MainUiTest::SetUp();
        // the first room comes up behind the splash, which takes the taps meanwhile
        for (int i = 0; i < 600 && UIController::instance()->splash->gameObject()->activeSelf(); ++i) app->runFrames(1);
        // Ids 1 and 2 matter later: the replay test marks room 2, the last one, as finished. Every
        // task made here belongs to room 1.
        for (int id : {1, 2}) rooms.emplace_back().id = id;
        RoomController::rooms() = {&rooms[0], &rooms[1]};
        Room::CompleteRoundRoomId(0);
        Room::lastOpenedRoom(&rooms[0]);
        Room::currentOpenedRoom(&rooms[0]);
        // The tasks that came with the booted game go from both lists, so row positions in the
        // list popup depend on the test's tasks alone.
        TasksController::tasks().clear();
        TasksController::activeTasks().clear();
        // the start board is full: two rows of its open items make room for what the tests put down
        for (int c = 42; c < 56; ++c)
            if (GameObject* go = Field::chipIn(FieldController::cellsList()[c]))
                go->GetComponent<Chip>()->remove();
        app->runFrames(1);
        // always one more task open, so no completion here finishes the room
        spare = task("1_Task_1_99", {{item("Drawing_7"), 9}});
        // The tests count from zero, for example two books put down must read "2/3". A piece left
        // on the start board would shift such numbers, so setup stops here instead.
        for (const char* id : {"Book_5", "Cabinet_5", "Drawer_5", "Casket_5", "Drawing_7"})
            ASSERT_EQ(TaskSlots::boardCount(item(id)), 0) << id << " is on the start board";
    }

    static Item* item(const std::string& id) {
        Item* found = ItemsController::GetItemByID(id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    // Registers a task the way the controller expects it: the fields are filled before OnEnable,
    // and the task is active and in the list before updateActiveTasks runs. The returned pointer
    // stays good for the whole test, because growing a deque at its end does not move its
    // elements.
    Task* task(const std::string& id, std::vector<ItemCount> rows, std::vector<Item*> rewards = {}) {
        Task& t = tasks.emplace_back();
        t.id = id;
        t.desc = "desc of " + id;
        t.title = "title of " + id;
        t.room = &rooms[0];
        t.itemsCount = std::move(rows);
        t.rewards = std::move(rewards);
        t.OnEnable();
        t.active(true);
        TasksController::tasks().push_back(&t);
        TasksController::updateActiveTasks();
        return &t;
    }
    // The free cell is looked up again for each piece, so n pieces land on n cells. A full board
    // fails the assertion, which ends this helper but not the test that called it.
    static void put(const std::string& id, int n = 1) {
        for (int i = 0; i < n; ++i) ASSERT_NE(Chip::create(item(id), FieldController::firstFreeCellId()), nullptr);
    }
    // A furniture slot bound to the task, as the room scene's slot is.
    Furniture* furnitureOf(Task* t, std::vector<std::string> variantSprites = {}) {
        // The link is made both ways, slot to task and task to slot. With variantSprites left
        // empty the follow-up needs no choice from the player; with pictures it waits for one.
        auto* f = GameObject::Create("Slot_" + t->id)->AddComponent<Furniture>();
        app->runFrames(1);
        f->task = t;
        f->variantSprites = std::move(variantSprites);
        t->furniture = f;
        return f;
    }
    int completedCallbacks() const { return completions; }
    // Counts the follow-ups from this call on, and stores whether the task already read as
    // completed when each one ran, which shows the order of completion and follow-up.
    void countCompletions() {
        subscription = TasksController::instance()->TaskCompleted.Subscribe([this](Task* t) {
            ++completions;
            completedAtCallback.push_back(t->completed());
        });
    }

    static TaskPopup* taskPopup() { return object("TaskPopup")->GetComponent<TaskPopup>(); }
    static TasksPopup* list() { return TasksPopup::instance(); }
    static GameObject* row(int index) { return list()->tasksGroup->child(index); }
    // Reads the object's own flag, whatever its parents are. A path that leads nowhere gives
    // false, the same answer as a hidden object.
    static bool shown(GameObject* root, const char* path) {
        GameObject* go = root->child(path);
        return go && go->activeSelf();
    }
    static std::string text(GameObject* root, const char* path) {
        GameObject* go = root->child(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static bool interactable(GameObject* root, const char* path) {
        GameObject* go = root->child(path);
        auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
        return b && b->interactable;
    }
    void openList() {
        UIController::showPopup("TasksPopup");
        app->runFrames(20);
    }

    // Deques, since the game's static lists hold raw pointers to these elements and a vector would
    // move them when it grows.
    std::deque<Room> rooms;
    std::deque<Task> tasks;
    Task* spare = nullptr;
    int completions = 0;
    std::vector<bool> completedAtCallback;
    engine::Subscription subscription;
};

// Three books are wanted and two are down, while the one cabinet is there. The first slot
// therefore reads "2/3" and the second has its checkmark, and the popup offers finding rather than
// completing.
TEST_F(TaskPopupsTest, TheTaskPopupOffersDeliveryOnlyOnceEveryItemIsOnTheBoard) {
    Task* t = task("1_Task_1_1", {{item("Book_5"), 3}, {item("Cabinet_5"), 1}},
                   {item("Coin_1"), item("Coin_1"), item("Gem_1")});
    furnitureOf(t);
    put("Book_5", 2);
    put("Cabinet_5");
    // showPopup takes just a name, so the current slot is what tells the popup which task to show.
    Furniture::instance(t->furniture.get());
    UIController::showPopup("TaskPopup");
    app->runFrames(20);

    TaskPopup* popup = taskPopup();
    GameObject* items = popup->itemsTr.get();
    EXPECT_FALSE(popup->completeButton->gameObject()->activeSelf());
    EXPECT_TRUE(popup->findButton->activeSelf());
    EXPECT_EQ(popup->descText->text, "desc of 1_Task_1_1");
    EXPECT_TRUE(items->child(0)->activeSelf());
    EXPECT_EQ(text(items->child(0), "CountText"), "2/3");
    EXPECT_TRUE(shown(items->child(0), "CountBg"));
    EXPECT_FALSE(shown(items->child(0), "Chip/Checkmark"));
    EXPECT_FALSE(shown(items->child(1), "CountText")) << "the cabinet is there";
    EXPECT_TRUE(shown(items->child(1), "Chip/Checkmark"));
    // The task has two requirements, so the third slot stays hidden.
    EXPECT_FALSE(items->child(2)->activeSelf());
    // coin, coin, gem: one chip a run
    GameObject* rewards = popup->rewardsTr.get();
    EXPECT_TRUE(rewards->child(0)->activeSelf());
    EXPECT_TRUE(rewards->child(1)->activeSelf());
    EXPECT_FALSE(rewards->child(2)->activeSelf());
    EXPECT_EQ(rewards->child(0)->child("Chip")->GetComponent<Chip>()->item, item("Coin_1"));
    EXPECT_EQ(rewards->child(1)->child("Chip")->GetComponent<Chip>()->item, item("Gem_1"));
    for (int i : {0, 1}) {
        // The number beside a reward comes from the count of the item on its chip, not from how
        // many equal rewards follow each other in the task.
        const Item* paid = rewards->child(i)->child("Chip")->GetComponent<Chip>()->item;
        EXPECT_EQ(text(rewards->child(i), "CountText"), "x" + std::to_string(paid->count)) << "what it pays";
        EXPECT_TRUE(shown(rewards->child(i), "CountBg"));
    }

    // a tap that gets through anyway delivers nothing
    popup->completeClick();
    // completeClick is called directly, past the hidden button, so the click itself has to check
    // the requirements again. The task stays open and both books stay down.
    EXPECT_TRUE(t->active());
    EXPECT_EQ(TaskSlots::boardCount(item("Book_5")), 2);

    // a covered or bubbled piece does not count
    put("Book_5");
    // The newest chip is the third book. With trash set to 1 it lies on the board but is left out,
    // so the count stays at 2 of 3.
    ItemsController::chips().back()->trash(1);
    popup->updateView();
    EXPECT_EQ(text(items->child(0), "CountText"), "2/3");
    EXPECT_FALSE(popup->completeButton->gameObject()->activeSelf());

    // A fourth book brings the free ones to three: 3 of 3, so the number gives way to the
    // checkmark and the complete button replaces the find button.
    put("Book_5");
    popup->updateView();
    EXPECT_TRUE(popup->completeButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->findButton->activeSelf());
    EXPECT_FALSE(shown(items->child(0), "CountText"));
    EXPECT_TRUE(shown(items->child(0), "Chip/Checkmark"));
}

TEST_F(TaskPopupsTest, DeliveringFromTheTaskPopupFliesTheRewardsCompletesThenFollowsUpAtOnceWithoutAChoice) {
    Task* t = task("1_Task_1_1", {{item("Book_5"), 1}}, {item("Coin_1"), item("Coin_1"), item("Gem_1")});
    furnitureOf(t);
    put("Book_5");
    countCompletions();
    // The balances are read before the delivery, so the checks below compare differences and do
    // not depend on what a new game starts with.
    const int coins = Currency::GetValue(ItemType::Coin);
    const int gems = Currency::GetValue(ItemType::Gem);
    Furniture::instance(t->furniture.get());
    UIController::showPopup("TaskPopup");
    app->runFrames(20);

    // A real tap on the button, with the checks made before any more time passes. Completion,
    // removal of the piece and the follow-up must all have happened within the tap.
    ASSERT_TRUE(testing_support::tapObject(*app, taskPopup()->completeButton->gameObject()));
    EXPECT_TRUE(t->completed());
    EXPECT_EQ(TaskSlots::boardCount(item("Book_5")), 0) << "the delivered piece left the board";
    EXPECT_EQ(completedCallbacks(), 1) << "no variant pictures: the follow-up ran at once";
    EXPECT_EQ(completedAtCallback, std::vector<bool>{true}) << "after the completion";
    EXPECT_FALSE(taskPopup()->completeButton->gameObject()->activeSelf());
    EXPECT_TRUE(open("TaskPopup")) << "the reveal starts half a second later";

    // Long enough for the half-second delay, the reveal and the flying rewards to end. The popup
    // must be closed by then, with no style choice opened.
    app->advance(2.5f);
    EXPECT_FALSE(open("TaskPopup"));
    EXPECT_FALSE(open("VariantsPopup"));
    EXPECT_EQ(completedCallbacks(), 1);
    // The task lists Coin_1 twice in a row, yet the balance grows by one Coin_1 count, not two.
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + item("Coin_1")->count) << "one coin chip for the run";
    EXPECT_GT(Currency::GetValue(ItemType::Gem), gems);

    // a second delivery of the same task does nothing
    taskPopup()->completeClick();
    EXPECT_EQ(completedCallbacks(), 1);
}

// Same delivery as before, but the slot has two pictures. The task is completed by the click,
// while the callback count is still 0 a second later because the style popup is open with nothing
// chosen.
TEST_F(TaskPopupsTest, WithVariantPicturesTheFollowUpWaitsForTheChoice) {
    Task* t = task("1_Task_1_1", {{item("Book_5"), 1}});
    furnitureOf(t, {"style_a", "style_b"});
    put("Book_5");
    countCompletions();
    Furniture::instance(t->furniture.get());
    UIController::showPopup("TaskPopup");
    app->runFrames(20);

    taskPopup()->completeClick();
    EXPECT_TRUE(t->completed());
    app->advance(1.0f);
    EXPECT_EQ(completedCallbacks(), 0);
    EXPECT_FALSE(open("TaskPopup"));
    EXPECT_TRUE(open("VariantsPopup"));
}

// Tasks open in the order spare, missing, ready. One cabinet satisfies the last of them and one
// book of two leaves the second short, so the list must read ready, spare, missing.
TEST_F(TaskPopupsTest, TheListShowsReadyTasksFirstWithTheirItemsAndRewards) {
    Task* missing = task("1_Task_1_1", {{item("Book_5"), 2}});
    Task* ready = task("1_Task_1_2", {{item("Cabinet_5"), 1}}, {item("Coin_1"), item("Coin_1"), item("Gem_1")});
    put("Book_5");
    put("Cabinet_5");
    openList();

    // Task rows begin at this index; the rows before it belong to other kinds of goals, which are
    // checked as hidden further down.
    const int offset = list()->offset;
    ASSERT_EQ(TasksController::activeTasks()[0], ready);
    EXPECT_EQ(list()->taskOfRow(row(offset)), ready);
    // the others keep their order: the spare was opened first
    EXPECT_EQ(list()->taskOfRow(row(offset + 1)), spare);
    EXPECT_EQ(list()->taskOfRow(row(offset + 2)), missing);
    EXPECT_EQ(text(row(offset), "TitleText"), "desc of 1_Task_1_2");
    EXPECT_TRUE(shown(row(offset), "Indicator/ShowButton")) << "the only show button shown";
    EXPECT_EQ(text(row(offset), "Indicator/ShowButton/CountText"), "Show");
    EXPECT_TRUE(interactable(row(offset), "CompleteButton"));
    EXPECT_FALSE(shown(row(offset + 1), "Indicator"));
    EXPECT_FALSE(shown(row(offset + 2), "Indicator"));
    EXPECT_FALSE(interactable(row(offset + 2), "CompleteButton"));
    // One book lies on the board and two are wanted.
    EXPECT_EQ(text(row(offset + 2)->child("Items")->child(0), "CountText"), "1/2");
    GameObject* rewards = row(offset)->child("Rewards");
    EXPECT_TRUE(rewards->child(0)->activeSelf());
    EXPECT_TRUE(rewards->child(1)->activeSelf());
    EXPECT_EQ(rewards->child(1)->child("Chip")->GetComponent<Chip>()->item, item("Gem_1"));
    // no daily step and no epic goal unlocked on a fresh game
    EXPECT_FALSE(row(0)->activeSelf());
    EXPECT_FALSE(row(1)->activeSelf());

    // a merge or a drop rebuilds the open list
    put("Book_5");
    Chip::Spawned().Invoke(ItemsController::chips().back().get());
    app->runFrames(1);
    EXPECT_EQ(list()->taskOfRow(row(offset + 1)), missing) << "ready now, listed after the first ready one";
    EXPECT_TRUE(shown(row(offset + 1), "Indicator"));
}

// Four items are wanted but a row has three item slots. With the first three on the board all the
// visible slots are satisfied, so readiness must come from the task's full list and not from what
// the row can draw.
TEST_F(TaskPopupsTest, ARowCountsEveryRequirementAlsoThoseBeyondItsSlots) {
    Task* wide = task("1_Task_1_1", {{item("Book_5"), 1},
                                      {item("Cabinet_5"), 1},
                                      {item("Drawer_5"), 1},
                                      {item("Casket_5"), 1}});
    put("Book_5");
    put("Cabinet_5");
    put("Drawer_5");
    openList();
    GameObject* r = row(list()->offset + 1);  // after the spare, opened first
    ASSERT_EQ(list()->taskOfRow(r), wide);
    ASSERT_EQ(r->child("Items")->childCount(), 3u) << "the template's slots";
    EXPECT_FALSE(interactable(r, "CompleteButton")) << "the fourth item is missing";
    EXPECT_FALSE(shown(r, "Indicator"));
    // Both row actions are called directly on the unready row. Neither may complete the task or
    // take the book from the board.
    list()->complete(r);
    list()->show(r);
    EXPECT_TRUE(wide->active());
    EXPECT_EQ(TaskSlots::boardCount(item("Book_5")), 1);

    put("Casket_5");
    // Here the list is rebuilt by a direct call, without a spawn event. The task is now ready and
    // moves from second place to the first.
    list()->setupView();
    ASSERT_EQ(list()->taskOfRow(row(list()->offset)), wide) << "ready now";
    EXPECT_TRUE(interactable(row(list()->offset), "CompleteButton"));
}

TEST_F(TaskPopupsTest, TheRowsCompleteActionRevealsTheFurnitureThenFollowsUpOnce) {
    Task* t = task("1_Task_1_1", {{item("Book_5"), 1}}, {item("Coin_1")});
    furnitureOf(t);
    put("Book_5");
    countCompletions();
    const int coins = Currency::GetValue(ItemType::Coin);
    // Entering the board screen brings the task list up by itself, which the assertion below
    // relies on. The room must be hidden at this point for its later return to mean anything.
    UIController::instance()->showScreen("GameUI");
    app->advance(1.0f);
    ASSERT_TRUE(open("TasksPopup"));
    GameObject* r = row(list()->offset);
    ASSERT_EQ(list()->taskOfRow(r), t);

    ASSERT_TRUE(testing_support::tapObject(*app, r->child("CompleteButton")));
    EXPECT_TRUE(t->completed());
    EXPECT_EQ(list()->taskOfRow(row(list()->offset)), spare) << "the list was rebuilt";
    EXPECT_EQ(completedCallbacks(), 0) << "the follow-up waits for the reveal";

    // Enough time for the switch to the room and the reveal of the furniture. The follow-up has
    // then run, the list is closed and the coin is paid.
    app->advance(3.0f);
    EXPECT_EQ(completedCallbacks(), 1);
    EXPECT_FALSE(open("TasksPopup"));
    EXPECT_TRUE(UIController::screens().find("RoomUI")->gameObject()->activeSelf());
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + item("Coin_1")->count);
    // A further three seconds would expose a second follow-up started by a late step of the
    // reveal.
    app->advance(3.0f);
    EXPECT_EQ(completedCallbacks(), 1);
}

TEST_F(TaskPopupsTest, InAReplayRoundTheShowButtonCompletesTheTaskAtOnce) {
    // Room 2 is the last room, so marking it as the finished one makes IsHitEnd true. The second
    // value places the replay at room 1, where the test's task belongs.
    Room::CompleteRoundRoomId(2);
    Room::hitEndLastOpenedRoomId(1);
    ASSERT_TRUE(Room::IsHitEnd());
    // No furniture is bound to this task: completion from the list in a replay round has no reveal
    // to wait for.
    Task* t = task("1_Task_1_1", {{item("Book_5"), 1}});
    put("Book_5");
    countCompletions();
    openList();
    GameObject* r = row(list()->offset);
    ASSERT_EQ(list()->taskOfRow(r), t);
    EXPECT_EQ(text(r, "Indicator/ShowButton/CountText"), "Complete");

    ASSERT_TRUE(testing_support::tapObject(*app, r->child("Indicator/ShowButton")));
    EXPECT_FALSE(t->active());
    EXPECT_EQ(completedCallbacks(), 1) << "the follow-up ran inside the completion";
    EXPECT_EQ(TaskSlots::boardCount(item("Book_5")), 0);
    EXPECT_EQ(list()->taskOfRow(row(list()->offset)), spare);
    EXPECT_EQ(Room::currentOpenedRoom(), &rooms[0]) << "no room change";
    // The two seconds would let a delayed follow-up or a room change show itself. The count stays
    // at 1 and the list stays open.
    app->advance(2.0f);
    EXPECT_EQ(completedCallbacks(), 1);
    EXPECT_TRUE(open("TasksPopup"));
}

}  // namespace
