/*
 * Completes tasks through the real controllers on small content written by each test, and checks
 * what is reported, saved, paid and taken from the board. A delivery has two steps: complete()
 * changes the state and sends the reports, and afterComplete() later opens the next room if due
 * and fires the completed signal. Between the two, the task's id is kept in the save as owed, so a
 * restart can finish the job. The order of signals is read from the fixture's log, while analytics
 * events are fetched separately. The event tests at the end run the same flow with an event
 * switched on.
 */
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/board/InventoryController.h"
#include "game/economy/Currency.h"
#include "game/progression/Furniture.h"
#include "game/services/AdController.h"
#include "tests/game/progression/TaskFlowFixture.h"

namespace {

using task_flow::TaskFlowFixture;

class TaskCompletionTest : public TaskFlowFixture {
protected:
    // Room 1: task 1 starts and opens task 2; room 2: task 1 starts.
    void twoRooms() {
        writeRooms(2);
        writeTask(1, 1, true, "[" + taskPath(1, 2) + "]");
        writeTask(1, 2, false);
        writeTask(2, 1, true);
        // The content files have to be written before start(), since the controllers it creates
        // load them.
        start();
    }
    // A task of room 1 made in the test and put on the current list, active.
    Task* extraTask(const std::string& id) {
        // The task list keeps a raw pointer to this task. A deque does not move its elements when
        // it grows, so tasks made earlier stay valid.
        Task& t = extra.emplace_back();
        t.id = id;
        t.room = Room::lastOpenedRoom();
        // The id and room are set before OnEnable and active(), because the task's saved state is
        // keyed by its id, as in TASK_1_Task_1_1_VARIANT.
        t.OnEnable();
        t.active(true);
        TasksController::tasks().push_back(&t);
        return &t;
    }
    // TearDown resets the app before the fixture's members are destroyed, so these tasks outlive
    // the app that refers to them.
    std::deque<Task> extra;
};

TEST_F(TaskCompletionTest, ADeliverySendsItsStatisticsCountersAndAttributionInOrder) {
    twoRooms();
    Task* first = task(1, 1);
    Task* second = task(1, 2);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(TasksController::activeTasks(), std::vector<Task*>{first});

    first->complete();
    EXPECT_EQ(log, (std::vector<std::string>{"sdk task 1_Task_1_1", "af af_tasks_1"}));
    EXPECT_EQ(prefs().GetInt("taskTotalNum", 0), 1);
    // The number at the end of the key is the day since the install, here 0.
    EXPECT_EQ(prefs().GetInt("TASKS_COMPLETED_0", 0), 1);
    EXPECT_EQ(prefs().GetString("LAST_COMPLETED_TASK", ""), "1_Task_1_1");
    EXPECT_FALSE(prefs().HasKey("LAST_COMPLETED_EVENT_TASK"));
    // the state change: done with the default piece, and the task it opens is the active one now
    EXPECT_FALSE(first->active());
    EXPECT_EQ(first->variant(), 0);
    // The default of -1 tells a saved variant 0 from a key that was never written.
    EXPECT_EQ(prefs().GetInt("TASK_1_Task_1_1_VARIANT", -1), 0);
    EXPECT_TRUE(second->active());
    EXPECT_EQ(TasksController::activeTasks(), std::vector<Task*>{second});

    auto done = analytics("TaskComplete");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].param("Room")->asInteger(), 1);
    EXPECT_EQ(done[0].param("Id")->asText(), "1_Task_1_1");
    // A story task carries no Level parameter; the event report further down does.
    EXPECT_EQ(done[0].param("Level"), nullptr);
    // install day 0 is the stored last day already; the session is the first one
    EXPECT_TRUE(analytics("FirstTaskDay0").empty());
    auto session = analytics("FirstTaskSession1");
    ASSERT_EQ(session.size(), 1u);
    EXPECT_EQ(session[0].param("GameDay")->asFloat(), 0.0);
    EXPECT_EQ(session[0].param("TimePlayed1min")->asInteger(), 0);
    EXPECT_EQ(prefs().GetInt("LAST_COMPLETED_TASK_SESSIONS", 0), 1);
    // the follow-up step is the caller's: nothing of it ran yet
    EXPECT_EQ(sent("completed 1_Task_1_1"), 0);

    log.clear();
    first->afterComplete();
    EXPECT_EQ(log, (std::vector<std::string>{"completed 1_Task_1_1"}));  // a task is still active: no room moves
    EXPECT_EQ(Room::lastOpenedRoom()->id, 1);
    EXPECT_EQ(prefs().GetInt("levelNum", 0), 1) << "the interstitial of the follow-up step is counted";

    // the last task of the room opens the next room, then the callbacks fire
    log.clear();
    second->complete();
    second->afterComplete();
    EXPECT_EQ(Room::lastOpenedRoom()->id, 2);
    EXPECT_EQ(TasksController::activeTasks(), std::vector<Task*>{task(2, 1)});
    const int room = at("af af_room_Room_2 (Room)");
    // at() gives -1 for an absent line, so the room line must be found before its index is used to
    // compare the order.
    ASSERT_NE(room, -1) << ::testing::PrintToString(log);
    EXPECT_LT(at("af af_tasks_2"), room);
    EXPECT_LT(room, at("completed 1_Task_1_2"));
    EXPECT_EQ(prefs().GetInt("LAST_OPENED_ROOM_ID", 0), 2);
}

TEST_F(TaskCompletionTest, AFollowUpStepAClosedGameLeftOwingRunsOnceAtTheNextStart) {
    twoRooms();
    task(1, 1)->complete();
    // complete() notes the id as owed and afterComplete() strikes it off, so an ordinary delivery
    // leaves nothing for the next start.
    EXPECT_EQ(TasksController::owedFollowUps(), std::vector<std::string>{"1_Task_1_1"});
    task(1, 1)->afterComplete();
    EXPECT_TRUE(TasksController::owedFollowUps().empty());
    // the room's last delivery; the game closes before the player has chosen the piece
    task(1, 2)->complete();
    ASSERT_EQ(TasksController::owedFollowUps(), std::vector<std::string>{"1_Task_1_2"});
    ASSERT_TRUE(TasksController::activeTasks().empty());

    // A second start() stands for closing and reopening the game: it makes a new app on the same
    // save. It also clears the log after its first frame, so the lines counted below were sent
    // during the advance that follows.
    start();
    app->advance(3);
    EXPECT_EQ(Room::lastOpenedRoom()->id, 2) << "the next room opened";
    EXPECT_EQ(TasksController::activeTasks(), std::vector<Task*>{task(2, 1)});
    EXPECT_EQ(sent("af af_room_Room_2 (Room)"), 1);
    EXPECT_EQ(sent("completed 1_Task_1_2"), 1);
    EXPECT_FALSE(prefs().HasKey("TASKS_AFTER_COMPLETE_OWED"));

    start();  // once only
    app->advance(3);
    EXPECT_EQ(sent("completed 1_Task_1_2"), 0);
    EXPECT_EQ(Room::lastOpenedRoom()->id, 2);
    EXPECT_EQ(TasksController::activeTasks(), std::vector<Task*>{task(2, 1)});
}

TEST_F(TaskCompletionTest, CompletionCountersAtTheTopOfTheirRangeStayThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    writeRooms(1);
    writeTask(1, 1, true);
    // The counters are put in the save before the controllers come up. One more completion would
    // overflow an int, so both must stay at the maximum.
    prefsBefore = [](engine::Prefs& p) {
        p.SetInt("taskTotalNum", kMax);
        p.SetInt("TASKS_COMPLETED_0", kMax);
    };
    start();
    task(1, 1)->complete();
    EXPECT_EQ(prefs().GetInt("taskTotalNum", 0), kMax);
    EXPECT_EQ(prefs().GetInt("TASKS_COMPLETED_0", 0), kMax);
    EXPECT_FALSE(sentWithPrefix("af af_tasksday0_"));
}

TEST_F(TaskCompletionTest, FirstTaskDaysAndSessionsAreReportedOnceEach) {
    writeRooms(1);
    // All twelve tasks start active, so each of the ten cases below has a fresh one to complete.
    for (int n = 1; n <= 12; ++n) writeTask(1, n, true);
    start();
    // (day, session) of each completion, and the day and session events it must send
    struct Case {
        int day, session;
        const char* dayEvent;
        const char* sessionEvent;
    };
    // An event is due when the day or session is newer than the last one reported, up to day 3 and
    // session 4. For example, day 2 in session 2 sends only the day event, as session 2 was
    // reported on day 1. Days 4 and 5 and sessions 5 and 6 are past the limits and send nothing.
    const std::vector<Case> cases = {
        {0, 1, nullptr, "FirstTaskSession1"},
        {0, 1, nullptr, nullptr},
        {1, 2, "FirstTaskDay1", "FirstTaskSession2"},
        {1, 2, nullptr, nullptr},
        {2, 2, "FirstTaskDay2", nullptr},
        {2, 3, nullptr, "FirstTaskSession3"},
        {3, 4, "FirstTaskDay3", "FirstTaskSession4"},
        {3, 4, nullptr, nullptr},
        {4, 5, nullptr, nullptr},
        {5, 6, nullptr, nullptr},
    };
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE("completion " + std::to_string(n));
        day(c.day);
        AnalyticsController::setSESSIONS_COUNT(c.session);
        app->runFrames(1);  // hands over whatever is pending
        engine::AnalyticsSinkStandIn::current().events.clear();
        task(1, n++)->complete();
        app->runFrames(1);
        std::vector<std::string> firsts;
        for (const auto& e : engine::AnalyticsSinkStandIn::current().events)
            if (e.name.rfind("FirstTask", 0) == 0) firsts.push_back(e.name);
        std::vector<std::string> want;
        if (c.dayEvent) want.push_back(c.dayEvent);
        if (c.sessionEvent) want.push_back(c.sessionEvent);
        // Comparing the whole list also checks that the day event comes before the session event
        // when both are due.
        EXPECT_EQ(firsts, want);
    }
    // The saved marks stop at the last day and session reported, although the cases go on to day 5
    // and session 6.
    EXPECT_EQ(prefs().GetInt("LAST_COMPLETED_TASK_DAYS", 0), 3);
    EXPECT_EQ(prefs().GetInt("LAST_COMPLETED_TASK_SESSIONS", 0), 4);
    // what day 1 counted went to its own counter
    EXPECT_EQ(prefs().GetInt("TASKS_COMPLETED_0", 0), 2);
    EXPECT_EQ(prefs().GetInt("TASKS_COMPLETED_1", 0), 2);
}

TEST_F(TaskCompletionTest, InstallDayCountersReachAttributionAtTheirSteps) {
    writeRooms(1);
    start();
    struct Case {
        int day, k;
        bool sent;
    };
    // Counts on both sides of the steps are tried: on day 0, 5, 10, 12 and 20 send and their
    // neighbours do not; on day 1, 6 and 14 send. Day 2 sends nothing even at 6, which is a step
    // on day 1.
    const std::vector<Case> cases = {{0, 4, false},  {0, 5, true},   {0, 10, true}, {0, 11, false},
                                     {0, 12, true},  {0, 13, false}, {0, 20, true}, {0, 21, false},
                                     {0, 22, false}, {1, 6, true},   {1, 14, true}, {1, 15, false},
                                     {2, 6, false}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string d = std::to_string(c.day);
        SCOPED_TRACE("day " + d + " count " + std::to_string(c.k));
        day(c.day);
        // The counter is set one below the wanted count, so a single completion brings it to k:
        // for k = 12 it is saved as 11.
        prefs().SetInt("TASKS_COMPLETED_" + d, c.k - 1);
        log.clear();
        // Each case needs a task with a new id, because a finished task is not completed a second
        // time.
        extraTask("1_Task_1_" + std::to_string(++n))->complete();
        EXPECT_EQ(sent("af af_tasksday" + d + "_" + std::to_string(c.k)), c.sent ? 1 : 0);
        // The prefix check catches a line with a wrong day or count, which the exact match above
        // would miss.
        EXPECT_EQ(sentWithPrefix("af af_tasksday"), c.sent);
        if (c.day <= 1) {
            EXPECT_EQ(prefs().GetInt("TASKS_COMPLETED_" + d, 0), c.k);
        }
    }
    // The last case saved 6 - 1 = 5 for day 2, and the completion left it there.
    EXPECT_EQ(prefs().GetInt("TASKS_COMPLETED_2", 0), 5);  // later days count nothing
}

TEST_F(TaskCompletionTest, AttributionCountsCompletedTasksUpToThirtyAndSelfTaskEveryFifth) {
    writeRooms(1);
    start();
    // The loop runs one past the limit of 30, and clearing the log each time makes the counts
    // apply to that completion alone.
    for (int n = 1; n <= 31; ++n) {
        SCOPED_TRACE("task " + std::to_string(n));
        log.clear();
        extraTask("1_Task_1_" + std::to_string(n))->complete();
        EXPECT_EQ(sent("af af_tasks_" + std::to_string(n)), n <= 30 ? 1 : 0);
        // The self_task event goes out at 5, 10, 15, 20, 25 and 30, with the total in its value.
        EXPECT_EQ(sent("sdk self_task task" + std::to_string(n)), n % 5 == 0 ? 1 : 0);
        EXPECT_EQ(sentWithPrefix("sdk self_task"), n % 5 == 0);
    }
    EXPECT_EQ(prefs().GetInt("taskTotalNum", 0), 31);
    EXPECT_FALSE(sentWithPrefix("af af_tasks_"));  // the 31st sent none
}

TEST_F(TaskCompletionTest, TheDeliveredChipsLeaveTheBoardAndTheirMarksFollowTheOpenTasks) {
    writeRooms(1);
    writeItem("Lamp_1");
    writeItem("Tool_1");
    writeTask(1, 1, true, "[" + taskPath(1, 2) + "]",
              R"([{"item":"Items/Lamp_1","count":2},{"item":"Items/Tool_1","count":1}])");
    writeTask(1, 2, false, "[]", R"([{"item":"Items/Tool_1","count":1}])");
    start();
    Item* lamp = item("Lamp_1");
    Item* tool = item("Tool_1");
    // The board gets five lamps and two tools. A webbed chip and a bubble cannot be delivered, so
    // they are placed among the lamps to show that they are passed over.
    Chip* webbed = chip(lamp, 1);
    chip(lamp, 0, false, true);  // in the inventory
    chip(lamp);
    Chip* bubble = chip(lamp, 0, true);
    Chip* spareLamp = chip(lamp);
    chip(tool);
    Chip* spareTool = chip(tool);
    // The inventory count is set to match the one lamp placed there; delivering that lamp brings
    // it back to 0.
    InventoryController::nextCellId(1);
    // Both marks start opposite to what is expected at the end, so the checks pass only if the
    // completion updates them.
    spareLamp->checkmarkIcon->SetActive(true);
    spareTool->checkmarkIcon->SetActive(false);

    task(1, 1)->complete();
    // the first two uncovered lamps (one from the inventory) and the first tool went
    EXPECT_EQ(chipsOf(lamp), 3);
    EXPECT_EQ(chipsOf(tool), 1);
    EXPECT_EQ(InventoryController::nextCellId(), 0);
    EXPECT_TRUE(webbed->gameObject() && bubble->gameObject());
    // no open task asks for lamps any more; the task it opened asks for the remaining tool
    EXPECT_FALSE(spareLamp->checkmarkIcon->activeSelf());
    EXPECT_TRUE(spareTool->checkmarkIcon->activeSelf());

    // the debug completion takes nothing
    task(1, 2)->complete(true);
    EXPECT_EQ(chipsOf(tool), 1);
    EXPECT_TRUE(task(1, 2)->completed());
}

TEST_F(TaskCompletionTest, AFinishedTaskIsNotCompletedOrPaidAgain) {
    twoRooms();
    Task* first = task(1, 1);
    first->complete();
    // The log is emptied after the first delivery, so anything the second one sent would show up.
    log.clear();
    first->complete();
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
    EXPECT_EQ(prefs().GetInt("taskTotalNum", 0), 1);
    EXPECT_TRUE(engine::Log::Contains("not completed again", engine::LogLevel::Warning));
}

class EventTaskCompletionTest : public TaskCompletionTest {
protected:
    void SetUp() override {
        writeRooms(1);
        writeItem("Star", 7);
        // The extra text starts with a comma because it is appended inside the task's JSON object,
        // just before the closing brace. The coins come from RewardCoin, and the stars from the
        // count of 7 in the Star item.
        writeTask(1, 1, true, "[]", "[]", R"(,"RewardCoin":30,"rewards":["Items/Star"])");
        writeTask(1, 2, true, "[]", "[]", R"(,"RewardCoin":20)");
        writeTask(1, 3, true, "[]", "[]", R"(,"RewardCoin":20)");
        start();
        // The event can be switched on only after start(), which creates the controller that
        // events points to.
        events->activateEventVars();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without an
        // active event.
        ASSERT_TRUE(EventController::isEvent());
    }
};

TEST_F(EventTaskCompletionTest, AnEventTaskPaysItsCoinsAndStarsAndReportsItself) {
    task(1, 1)->complete();
    EXPECT_EQ(Currency::GetValue(ItemType::EventCoin), 30);
    EXPECT_EQ(Currency::GetValue(ItemType::GoldenStar), 7);
    ASSERT_EQ(engine::PublisherSdkStandIn::current().events.back().name, "self_event");
    // The whole map is compared, so an additional parameter would fail as well.
    EXPECT_EQ(engine::PublisherSdkStandIn::current().events.back().params,
              (std::map<std::string, std::string>{{"task", "1_Task_1_1"}}));
    EXPECT_EQ(prefs().GetString("LAST_COMPLETED_EVENT_TASK", ""), "1_Task_1_1");
    EXPECT_FALSE(prefs().HasKey("LAST_COMPLETED_TASK"));
    // With an event on, the completion is saved under the event key, and the story's key and total
    // stay untouched.
    EXPECT_EQ(prefs().GetInt("taskTotalNum", 0), 0);  // the story counter counts the story only
    auto done = analytics("EventTaskComplete");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].param("Id")->asText(), "1_Task_1_1");
    EXPECT_NE(done[0].param("Level"), nullptr);
    EXPECT_EQ(done[0].param("LastCompletedTask")->asText(), "");
    EXPECT_EQ(done[0].param("EventId")->asInteger(), EventController::currentEventId());
    EXPECT_TRUE(analytics("TaskComplete").empty());
}

TEST_F(EventTaskCompletionTest, AnEventTaskWithoutRewardsPaysItsCoinsOnceAndNoStars) {
    Task* bare = task(1, 2);
    bare->complete();
    EXPECT_EQ(Currency::GetValue(ItemType::EventCoin), 20);
    EXPECT_EQ(Currency::GetValue(ItemType::GoldenStar), 0);
    EXPECT_TRUE(bare->completed());
    bare->complete();  // a second delivery of the same task
    EXPECT_EQ(Currency::GetValue(ItemType::EventCoin), 20);
}

TEST_F(EventTaskCompletionTest, ABoughtBuildTaskPaysNothingAndReportsBuild) {
    Task* build = task(1, 3);
    build->EventTaskComplete();  // no slot shows it: no reveal, no follow-up step
    // The task has a RewardCoin of 20, yet the balance stays at 0 because this route does not pay
    // it out.
    EXPECT_EQ(Currency::GetValue(ItemType::EventCoin), 0);
    // The same kind of event is sent, but the id is under "build" where a delivered task has
    // "task".
    EXPECT_EQ(engine::PublisherSdkStandIn::current().events.back().params,
              (std::map<std::string, std::string>{{"build", "1_Task_1_3"}}));
    EXPECT_TRUE(build->completed());
    EXPECT_EQ(sent("completed 1_Task_1_3"), 0);
}

}  // namespace
