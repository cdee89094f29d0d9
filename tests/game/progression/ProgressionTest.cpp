/*
 * Checks rooms, tasks, epic goals, levels and the tutorial gate on a bare App, with just the
 * controllers a test adds itself. Rooms and tasks are either built in memory by the fixture's
 * helpers or written as JSON into a temporary content directory and loaded. State passes between
 * runs only through the prefs in one save file: a test writes a key or calls a setter, calls
 * start() for a new run, and reads the result. Objects registered with the controllers are owned
 * by the test, not by the controllers.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/progression/DailyTask.h"
#include "game/progression/EpicTask.h"
#include "game/progression/LevelController.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/TutorialController.h"
#include "game/ui/Badge.h"
#include "tests/support/GameFixture.h"

namespace {

// Rooms, tasks, levels and the tutorial gate on a run of their own, with content written per test.
class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { app.reset(); }
    void start() {
        // The old App is destroyed before the new one is built, so two of them never hold the save
        // file at once.
        app.reset();
        auto o = testing_support::quietOptions(dir.file("save.db"));
        o.contentDir = dir.path().string();
        app = std::make_unique<engine::App>(o);
    }
    // Puts a content file where the App looks for resources. The stream is a temporary, so the
    // file is closed and complete when the statement ends.
    void write(const std::string& rel, const std::string& text) {
        auto p = dir.path() / "Resources" / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    engine::Prefs& prefs() { return app->prefs(); }
    // Registers the room by pointer, in the order of the calls, without loading an asset.
    Room* room(int id) {
        Room& r = rooms.emplace_back();
        r.id = id;
        RoomController::rooms().push_back(&r);
        return &r;
    }
    // The task is not put into the TasksController lists; tests that need those lists load them
    // from files.
    Task* task(const std::string& id, Room* in, bool activeStarted = false) {
        Task& t = tasks.emplace_back();
        t.id = id;
        t.room = in;
        t.activeStarted = activeStarted;
        t.OnEnable();  // as a loaded asset
        return &t;
    }

    // Members are destroyed in reverse order, so the App goes before the tasks and rooms it may
    // point to, and the directory with the save file goes last.
    testing_support::TempDir dir;
    // A deque keeps its elements in place as it grows at the end, so the pointers handed out by
    // room() and task() stay valid; a vector would move them.
    std::deque<Room> rooms;
    std::deque<Task> tasks;
    std::unique_ptr<engine::App> app;
};

TEST_F(ProgressionTest, ATaskIsActiveOnlyInsideTheUnlockedRooms) {
    Room* first = room(1);
    Room* second = room(2);
    Task* starting = task("1_Task_1_1", first, true);
    Task* waiting = task("1_Task_1_2", first);
    Task* later = task("2_Task_2_1", second, true);
    // Without a room there is nothing to unlock, so the authored start alone does not make this
    // task active.
    Task* roomless = task("0_Task_0_1", nullptr, true);
    // The key is built around the id: TASK_, then 2_Task_2_1, then _ACTIVE.
    prefs().SetInt("TASK_2_Task_2_1_ACTIVE", 1);

    EXPECT_TRUE(starting->active());  // its authored start, nothing stored
    EXPECT_FALSE(waiting->active());
    EXPECT_FALSE(later->active());  // stored 1, but room 2 is still locked
    EXPECT_FALSE(roomless->active());
    waiting->active(true);
    EXPECT_EQ(prefs().GetInt("TASK_1_Task_1_2_ACTIVE", -1), 1);
    starting->active(false);
    // Switching off writes 0 and does not remove the key; a missing key would read back as the
    // default -1 here.
    EXPECT_EQ(prefs().GetInt("TASK_1_Task_1_1_ACTIVE", -1), 0);

    // Opening room 2 also unlocks it for its tasks, so the 1 stored earlier for the later task now
    // counts.
    Room::lastOpenedRoom(second);
    EXPECT_EQ(prefs().GetInt("LAST_OPENED_ROOM_ID", -1), 2);
    EXPECT_TRUE(later->active());

    Task* build = task("E_1", first);
    // The flag moves the state to a key with the Build_ prefix, so the plain key for the same id
    // must stay absent.
    build->isForEventBuild = true;
    build->active(true);
    EXPECT_EQ(prefs().GetInt("Build_TASK_E_1_ACTIVE", -1), 1);
    EXPECT_FALSE(prefs().HasKey("TASK_E_1_ACTIVE"));

    // every room finished once: the replay round's own gate decides
    Room::CompleteRoundRoomId(2);
    EXPECT_TRUE(Room::IsHitEnd());
    // The stored 1 and the ordinary last opened room would both allow this task. In the replay
    // round it waits until the round's own last room reaches 2.
    EXPECT_FALSE(later->active());
    Room::hitEndLastOpenedRoomId(2);
    EXPECT_TRUE(later->active());
}

TEST_F(ProgressionTest, ADailyTaskIsInactiveWhileDailiesAreLocked) {
    Room* first = room(1);
    // Built directly because the helper makes plain tasks. Its room is open and it is authored as
    // active, so the lock on dailies is the only thing left that can keep it inactive.
    DailyTask daily;
    daily.id = "Daily_1";
    daily.room = first;
    daily.activeStarted = true;
    daily.OnEnable();
    EXPECT_TRUE(daily.isDaily);
    EXPECT_FALSE(daily.active());
    TasksController::availableDailyTasks(true);
    EXPECT_TRUE(daily.active());
}

TEST_F(ProgressionTest, VariantsTellWhichTasksAreDone) {
    Room* first = room(1);
    Task* active = task("1_Task_1_1", first, true);
    Task* done = task("1_Task_1_2", first);
    Task* waiting = task("1_Task_1_3", first);
    prefs().SetInt("TASK_1_Task_1_2_VARIANT", 2);
    // With nothing stored the variant reads -1, which marks a task as not done.
    EXPECT_EQ(active->variant(), -1);
    EXPECT_FALSE(active->completed());
    EXPECT_TRUE(active->available());
    EXPECT_EQ(done->variant(), 2);
    EXPECT_TRUE(done->completed());
    EXPECT_FALSE(waiting->completed());
    EXPECT_FALSE(waiting->available());
    // 0 is a real choice, the first variant, so storing it completes the task even though it was
    // never active.
    waiting->variant(0);
    EXPECT_EQ(prefs().GetInt("TASK_1_Task_1_3_VARIANT", -9), 0);
    EXPECT_TRUE(waiting->completed());

    // in a replay round every story task reads as done, with its variant or the first one
    Room::CompleteRoundRoomId(1);
    // This task has no stored variant; the finished round alone makes it read 0 instead of -1.
    Task* fresh = task("1_Task_1_4", first);
    EXPECT_EQ(fresh->variant(), 0);
    EXPECT_TRUE(fresh->completed());
}

TEST_F(ProgressionTest, ATaskIsFilledWhenTheBoardHoldsEveryItemUncovered) {
    Room* first = room(1);
    Item lamp, tool;
    lamp.id = "Lamp_1";
    tool.id = "Tool_2";
    Task* t = task("1_Task_1_1", first, true);
    // Two lamps and one tool are needed, and both rows must be met at the same time.
    t->itemsCount = {{&lamp, 2}, {&tool, 1}};
    int nextId = 0;
    // Puts a chip on the board by hand. The running id doubles as the cell, so no two chips share
    // a place.
    auto chip = [&](Item* it, int cover = 0, bool bubble = false) {
        auto* c = engine::GameObject::Create("Chip")->AddComponent<Chip>();
        c->item = it;
        c->id = nextId++;
        c->cellId(c->id);
        c->trash(cover);
        c->isBubble(bubble);
        ItemsController::chips().push_back(c);
        return c;
    };
    chip(&lamp);
    chip(&tool);
    chip(&lamp, 1);           // under a web
    chip(&lamp, 0, true);     // in a bubble
    // Three lamps lie on the board, but the covered one and the one in a bubble do not count,
    // which leaves one of the two needed.
    EXPECT_FALSE(t->filled());
    Chip* last = chip(&lamp);
    EXPECT_TRUE(t->filled());
    // filled() also asks whether the task is active, while itemsOnBoard() looks at the chips
    // alone.
    t->active(false);
    EXPECT_FALSE(t->filled());
    EXPECT_TRUE(t->itemsOnBoard());
    // The test does not take the chip off the list itself; destroying its object has to be enough
    // for it to stop counting.
    engine::DestroyImmediate(last->gameObject());
    EXPECT_FALSE(t->itemsOnBoard());
}

TEST_F(ProgressionTest, TheTaskListsLoadInNaturalOrderAndDailiesOpenDailies) {
    write("Rooms/Room_1.json", R"({"id":1,"title":"room_1"})");
    write("TasksB/1_Task_1_13.json", R"({"id":"1_Task_1_13","room":"Rooms/Room_1"})");
    write("TasksB/1_Task_1_7.json", R"({"id":"1_Task_1_7","room":"Rooms/Room_1","activeStarted":true,
                                         "opensTasks":["TasksB/1_Task_1_11"]})");
    write("TasksB/1_Task_1_11.json", R"({"id":"1_Task_1_11","room":"Rooms/Room_1"})");
    write("TasksB/1_Task_1_1.json", R"({"id":"1_Task_1_1","room":"Rooms/Room_1","activeStarted":true,"taskIcon":"Box"})");
    write("DailyTasks/Daily_2.json", R"({"id":"Daily_2","room":"Rooms/Room_1"})");
    write("DailyTasks/Daily_1.json", R"({"id":"Daily_1","room":"Rooms/Room_1","opensTasks":["DailyTasks/Daily_2"],
                                         "difficulty":40})");
    write("EpicTasks/Epic_1.json", R"({"id":1,"type":"SpendGems","maxValue":1000})");
    // The files were written after SetUp had started the first App, so a new run is started to
    // load them.
    start();
    engine::GameObject::Create("RoomController")->AddComponent<RoomController>();
    // The lists are read below before a frame has run, so adding the component is what loads them.
    engine::GameObject::Create("TasksController")->AddComponent<TasksController>();
    std::vector<std::string> ids;
    for (Task* t : TasksController::tasks()) ids.push_back(t->id);
    // Compared as plain text, 11 and 13 would come before 7. Natural order reads the digits as
    // numbers and gives 1, 7, 11, 13.
    EXPECT_EQ(ids, (std::vector<std::string>{"1_Task_1_1", "1_Task_1_7", "1_Task_1_11", "1_Task_1_13"}));
    EXPECT_EQ(TasksController::tasks(), TasksController::tasksDefault());
    // Task 7 names task 11 by its path, and the link must lead to the same object that the list
    // holds.
    EXPECT_EQ(TasksController::tasks()[1]->opensTasks.front(), TasksController::tasks()[2]);
    EXPECT_EQ(TasksController::tasks()[0]->taskIcon, TaskIcon::Box);
    ASSERT_EQ(TasksController::dailyTasks().size(), 2u);
    DailyTask* d1 = TasksController::dailyTasks()[0];
    EXPECT_EQ(d1->id, "Daily_1");
    EXPECT_EQ(d1->difficulty, 40);
    EXPECT_TRUE(d1->isDaily);
    // the chain points at the very daily task of the list, not at a second copy of its file
    EXPECT_EQ(d1->opensTasks.front(), TasksController::dailyTasks()[1]);
    ASSERT_EQ(TasksController::epicTasks().size(), 1u);
    EXPECT_EQ(TasksController::epicTasks()[0]->type, EpicTaskType::SpendGems);

    EXPECT_TRUE(TasksController::activeTasks().empty());  // rebuilt at the first frame
    app->runFrames(1);
    ids.clear();
    for (Task* t : TasksController::activeTasks()) ids.push_back(t->id);
    // Only the two tasks authored with activeStarted are in the list; the others wait to be
    // opened.
    EXPECT_EQ(ids, (std::vector<std::string>{"1_Task_1_1", "1_Task_1_7"}));
}

TEST_F(ProgressionTest, TheEpicGoalCountsPastItsMaximumOnceAndThenStops) {
    EpicTask gems, merges;
    gems.id = 1;
    gems.type = EpicTaskType::SpendGems;
    gems.maxValue = 1000;
    merges.id = 2;
    merges.type = EpicTaskType::Merge;
    merges.maxValue = 10;
    TasksController::epicTasks() = {&gems, &merges};
    std::vector<BadgeType> badges;
    auto sub = Badge::Refreshed().Subscribe([&](BadgeType t) { badges.push_back(t); });

    prefs().SetInt("EPIC_TASK_1_VALUE", 980);
    // This step is dropped, not saved for later: the value is still 980 when it is read below.
    EpicTask::setStep(EpicTaskType::SpendGems, 50);  // no goal active yet
    EXPECT_EQ(EpicTask::instance(), nullptr);
    EpicTask::activeEpic(1);
    ASSERT_EQ(EpicTask::instance(), &gems);
    // The active goal counts gems, so a merge neither moves its value nor refreshes a badge.
    EpicTask::setStep(EpicTaskType::Merge);  // another kind
    EXPECT_EQ(gems.value(), 980);
    EXPECT_TRUE(badges.empty());
    // 980 + 50 = 1030. The value is not cut to the maximum of 1000, and since it is now filled,
    // the same step repeated below leaves it at 1030 and sends no second refresh.
    EpicTask::setStep(EpicTaskType::SpendGems, 50);
    EXPECT_EQ(gems.value(), 1030);
    EXPECT_EQ(prefs().GetInt("EPIC_TASK_1_VALUE", -1), 1030);
    EXPECT_TRUE(gems.filled());
    EXPECT_EQ(badges, (std::vector<BadgeType>{BadgeType::All}));
    EpicTask::setStep(EpicTaskType::SpendGems, 50);
    EXPECT_EQ(gems.value(), 1030);
    EXPECT_EQ(badges.size(), 1u);

    EpicTask::instance(&merges);
    EXPECT_EQ(prefs().GetInt("EPIC_TASK_ACTIVE", -1), 2);
    // Clearing the active goal stores 0, so 0 stands for no goal in the prefs.
    EpicTask::instance(nullptr);
    EXPECT_EQ(prefs().GetInt("EPIC_TASK_ACTIVE", -1), 0);
    EXPECT_EQ(EpicTask::instance(), nullptr);
    prefs().SetInt("EPIC_TASK_ACTIVE", 7);  // a goal the content no longer has
    start();
    TasksController::epicTasks() = {&gems, &merges};
    EXPECT_EQ(EpicTask::instance(), nullptr);
}

TEST_F(ProgressionTest, TheLevelAndTheExperienceToReachIt) {
    EXPECT_EQ(LevelController::level(), 1);
    EXPECT_EQ(LevelController::expSumToLevel(3), 0);  // no level controller
    auto* levels = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    for (int step : {0, 10, 20, 30}) levels->rewards.push_back({step, {}});
    // The sum takes the first lvl steps: 0 + 10 + 20 = 30 for level 3. Levels past the four rows
    // stay at the full 60, and 0 or a negative level gives 0.
    const std::pair<int, int> sums[] = {{0, 0}, {1, 0}, {2, 10}, {3, 30}, {4, 60}, {9, 60}, {-1, 0}};
    for (auto [lvl, exp] : sums) EXPECT_EQ(LevelController::expSumToLevel(lvl), exp) << lvl;

    LevelController::level(4);
    EXPECT_EQ(prefs().GetInt("PLAYER_LEVEL", -1), 4);
    start();
    EXPECT_EQ(LevelController::level(), 4);
    // A stored level below 1 is not passed on; the next run reads level 1.
    prefs().SetInt("PLAYER_LEVEL", -3);  // damaged
    start();
    EXPECT_EQ(LevelController::level(), 1);
}

TEST_F(ProgressionTest, TheLastOpenedRoomIsReportedOnceWhenItIsNew) {
    Room* first = room(1);
    Room* second = room(2);
    auto& sdk = engine::PublisherSdkStandIn::current();
    // With nothing stored the first room counts as opened, and merely asking for it sends the
    // report. The second call below finds it already reported.
    EXPECT_EQ(Room::lastOpenedRoom(), first);
    ASSERT_EQ(sdk.events.size(), 1u);
    EXPECT_EQ(sdk.events[0].name, "self_person");
    EXPECT_EQ(sdk.events[0].params.at("self_person"), "room1");
    EXPECT_EQ(Room::lastOpenedRoom(), first);
    EXPECT_EQ(sdk.events.size(), 1u);
    Room::lastOpenedRoom(second);
    ASSERT_EQ(sdk.events.size(), 2u);
    EXPECT_EQ(sdk.events[1].params.at("self_person"), "room2");
    EXPECT_EQ(prefs().GetInt("CachedLastRoomId", 0), 2);

    start();
    // The old pointers end here with the deque's elements, so the rooms are made again and second
    // is set anew.
    rooms.clear();
    room(1);
    second = room(2);
    // The room is found again by its stored id, and CachedLastRoomId keeps it from being reported
    // a second time.
    EXPECT_EQ(Room::lastOpenedRoom(), second);
    EXPECT_FALSE(engine::PublisherSdkStandIn::current().sent("self_person"));
}

TEST_F(ProgressionTest, TheTutorialGate) {
    // no controller yet: nothing has finished
    EXPECT_EQ(TutorialController::currentStep(), -1);
    EXPECT_FALSE(TutorialController::isFinish());
    EXPECT_FALSE(TutorialController::canChipClick());

    // Builds a controller with three steps, s0 to s2. The scope closes on return, after the steps
    // and the resume limit have been filled in.
    auto make = [&](int stepBeforeDeleteAll) {
        engine::App::BuildScope scope;
        auto* t = engine::GameObject::Create("TutorialController")->AddComponent<TutorialController>();
        t->stepBeforeDeleteAll = stepBeforeDeleteAll;
        for (auto type : {TutorialStepType::Popup, TutorialStepType::Merge, TutorialStepType::ClickSource}) {
            t->steps.push_back({"s" + std::to_string(t->steps.size()), "", "", 0, type});
            t->steps.back().autoCheck = false;  // the gate alone: no step shows
        }
        return t;
    };
    make(0);
    EXPECT_EQ(TutorialController::currentStep(), 0);
    EXPECT_FALSE(TutorialController::isFinish());
    EXPECT_EQ(TutorialController::currentId(), "s0");
    EXPECT_FALSE(TutorialController::canChipClick());
    // The type matches the current step, but a step that is not showing cannot be completed, so
    // the position stays at 0.
    TutorialController::stepComplete(TutorialStepType::Popup);  // nothing is showing
    EXPECT_EQ(TutorialController::currentStep(), 0);

    // Stored before start() so that the new run's controller picks it up.
    prefs().SetInt("TUTORIAL_STEP", 2);
    start();
    make(0);
    EXPECT_EQ(TutorialController::currentId(), "s2");
    EXPECT_TRUE(TutorialController::canChipClick());  // a source-tapping step
    // a second controller in the same run keeps the step and takes over
    auto* second = make(0);
    app->runFrames(1);
    EXPECT_EQ(TutorialController::instance(), second);
    EXPECT_EQ(TutorialController::currentStep(), 2);

    // The stored step 1 is below the limit of 2 given to make(), so the tutorial begins again at
    // 0.
    prefs().SetInt("TUTORIAL_STEP", 1);  // below the first step that can be resumed
    start();
    make(2);
    EXPECT_EQ(TutorialController::currentStep(), 0);

    // A stored value far beyond the three steps reads as finished: chips can be clicked and there
    // is no current id.
    prefs().SetInt("TUTORIAL_STEP", 111);
    start();
    make(0);
    EXPECT_TRUE(TutorialController::isFinish());
    EXPECT_TRUE(TutorialController::canChipClick());
    EXPECT_EQ(TutorialController::currentId(), "");
    EXPECT_EQ(prefs().GetInt("TUTORIAL_STEP", -1), 111);  // a finished tutorial stores where it stands
}

}  // namespace
