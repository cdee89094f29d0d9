/*
 * Checks how story tasks are ordered, opened and completed, and how the game goes on once its last
 * room is done. Two plain tests cover the sort orders; the others write small content files, start
 * the game on them and then complete tasks by hand. Content and stored preferences have to be in
 * place before start(), which reads them. Results are read from the controller's static lists, the
 * preferences and a log of trace steps, which tests clear before the part they want to examine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/text/NaturalSort.h"
#include "game/progression/Furniture.h"
#include "game/progression/FurnitureInfo.h"
#include "tests/game/progression/TaskFlowFixture.h"

namespace {

using task_flow::TaskFlowFixture;

std::vector<std::string> idsOf(const std::vector<Task*>& list) {
    std::vector<std::string> ids;
    for (Task* t : list) ids.push_back(t ? t->id : "<none>");
    return ids;
}

TEST(TaskNaturalOrder, DigitRunsComparedAsNumbersAndEqualKeysKeepTheirOrder) {
    struct Case {
        std::vector<std::string> in, sorted;
    };
    // Plain string order would put "1_Task_1_11" before "1_Task_1_7"; here 7 comes before 11.
    // Letters still compare by character code, so "A" precedes "a9".
    const std::vector<Case> cases = {
        {{"1_Task_1_13", "1_Task_1_7", "1_Task_1_1", "1_Task_1_11"},
         {"1_Task_1_1", "1_Task_1_7", "1_Task_1_11", "1_Task_1_13"}},
        {{"10_Task_10_1", "9_Task_9_12", "9_Task_9_2"}, {"9_Task_9_2", "9_Task_9_12", "10_Task_10_1"}},
        // equal keys ("07" pads like "7") stay in the order they came
        {{"Daily_7", "Daily_07", "Daily_007", "Daily_6"}, {"Daily_6", "Daily_7", "Daily_07", "Daily_007"}},
        {{"b", "a10", "a9", "A"}, {"A", "a9", "a10", "b"}},
    };
    for (const Case& c : cases) {
        auto ids = c.in;
        // The sort has to be stable: "7", "07" and "007" give the same key, and only stability
        // keeps them in their incoming order.
        std::stable_sort(ids.begin(), ids.end(), engine::NaturalOrder{});
        EXPECT_EQ(ids, c.sorted);
    }
    // a run of 50 digits or more stays as it is, a shorter one is padded to 50
    const std::string fifty(50, '1');
    // The edge of the padding: exactly 50 digits and then 51 come back unchanged, while the single
    // 7 gets 49 zeros in front to reach 50.
    EXPECT_EQ(engine::NaturalSortKey("x" + fifty), "x" + fifty);
    EXPECT_EQ(engine::NaturalSortKey("x" + fifty + "1"), "x" + fifty + "1");
    EXPECT_EQ(engine::NaturalSortKey("a7b"), "a" + std::string(49, '0') + "7b");
}

// One lamp lies on cell 0. A task that wants one is ready and a task that wants two is not, so A,
// B, C, D with B and D ready must become B, D, A, C.
TEST(TaskReadyFirst, ReadyTasksComeFirstAndEachGroupKeepsItsOrder) {
    engine::App app(testing_support::quietOptions());
    Item lamp;
    lamp.id = "Lamp_1";
    auto* c = engine::GameObject::Create("Chip")->AddComponent<Chip>();
    c->item = &lamp;
    c->id = 0;
    c->cellId(0);
    ItemsController::chips().push_back(c);
    // The list under test holds pointers to these tasks, and a deque does not move them as more
    // are added.
    std::deque<Task> made;
    auto make = [&](const char* id, bool ready) {
        Task& t = made.emplace_back();
        t.id = id;
        t.itemsCount = {{&lamp, ready ? 1 : 2}};
        return &t;
    };
    std::vector<Task*> list = {make("A", false), make("B", true), make("C", false), make("D", true)};
    TasksController::sortReadyFirst(list);
    EXPECT_EQ(idsOf(list), (std::vector<std::string>{"B", "D", "A", "C"}));
    std::vector<Task*> none;
    // An empty list must pass through unharmed.
    TasksController::sortReadyFirst(none);
    EXPECT_TRUE(none.empty());
}

class TasksControllerTest : public TaskFlowFixture {
protected:
    // n rooms of two tasks each: task 1 starts the room and opens task 2.
    void roomsOfTwo(int n) {
        writeRooms(n);
        for (int r = 1; r <= n; ++r) {
            // The flag marks a task that is active when its room opens, and the bracketed list
            // names the tasks its completion opens. The second task has neither, so it waits for
            // the first.
            writeTask(r, 1, true, "[" + taskPath(r, 2) + "]");
            writeTask(r, 2, false);
        }
    }
    // Delivers a room's two tasks with their follow-up steps, as the task popup does.
    void finishRoom(int r) {
        // The order matters: task 2 becomes active through the completion of task 1. complete()
        // without arguments leaves the follow-up step to the caller, so afterComplete() comes
        // right behind it.
        for (int n = 1; n <= 2; ++n) {
            Task* t = task(r, n);
            ASSERT_TRUE(t && t->active()) << taskId(r, n);
            t->complete();
            t->afterComplete();
        }
    }
};

TEST_F(TasksControllerTest, CreationLoadsTheListsTheFurnitureAndSendsItsTraceSteps) {
    roomsOfTwo(1);
    // The first task id appears twice. The later entry wins, so three infos give a dictionary of
    // two and the icons are "c" and "d".
    write("FurnitureConfigs.json", R"({"infos":[{"taskId":"1_Task_1_1","icons":["a"]},
                                                {"taskId":"1_Task_1_2","icons":["b"]},
                                                {"taskId":"1_Task_1_1","icons":["c","d"]}]})");
    start();
    EXPECT_EQ(idsOf(TasksController::tasksDefault()), (std::vector<std::string>{"1_Task_1_1", "1_Task_1_2"}));
    EXPECT_EQ(TasksController::tasks(), TasksController::tasksDefault());
    ASSERT_EQ(TasksController::furnitureDic().size(), 2u);
    EXPECT_EQ(TasksController::furnitureDic().at("1_Task_1_1")->icons, (std::vector<std::string>{"c", "d"}));
    // Just the starting task is open; the second is loaded and can be found by id, but is not
    // active yet.
    EXPECT_EQ(idsOf(TasksController::activeTasks()), std::vector<std::string>{"1_Task_1_1"});
    EXPECT_EQ(TasksController::FindDefaultTask("1_Task_1_2"), task(1, 2));
    EXPECT_EQ(TasksController::FindDefaultTask(""), nullptr);
    EXPECT_EQ(TasksController::FindDefaultTask("9_Task_9_9"), nullptr);
    EXPECT_EQ(Task::firstNew(), task(1, 1));
}

// Plays two rooms of two tasks through the first round, a full replay round and a restart. Room
// 1's follow-up opens room 2, and room 2's follow-up starts round 2 at room 1 again.
TEST_F(TasksControllerTest, FinishingTheLastRoomStartsReplayRoundsThatKeepThePiecesChosen) {
    roomsOfTwo(2);
    start();
    EXPECT_EQ(TasksController::round(), 1);
    finishRoom(1);
    EXPECT_EQ(sent("af af_room_Room_2 (Room)"), 1);
    task(2, 1)->complete();
    task(2, 1)->afterComplete();
    task(2, 2)->complete();
    // The choice falls between the completion and its follow-up, as in play, because the follow-up
    // of this last task is what starts the new round. The value must outlive that change.
    task(2, 2)->variant(2);  // the piece the player chose
    log.clear();
    task(2, 2)->afterComplete();

    // the first finish of the game: round 2 from room 1's starting task, every task done
    EXPECT_TRUE(Room::IsHitEnd());
    EXPECT_EQ(TasksController::round(), 2);
    EXPECT_EQ(prefs().GetInt("TASKS_ROUND", 0), 2);
    EXPECT_EQ(prefs().GetInt("COMPLETE_ROUND_ROOM_ID", 0), 2);
    EXPECT_EQ(Room::hitEndLastOpenedRoomId(), 1);
    EXPECT_EQ(idsOf(TasksController::activeTasks()), std::vector<std::string>{"1_Task_1_1"});
    EXPECT_FALSE(task(2, 1)->active());  // room 2 waits for the replay gate
    EXPECT_EQ(task(2, 2)->variant(), 2);
    EXPECT_EQ(Room::lastOpenedRoom()->id, 2);
    EXPECT_FALSE(sentWithPrefix("af af_room_"));
    EXPECT_EQ(sent("completed 2_Task_2_2"), 1);

    // in the round: a task list completion runs its follow-up step itself, once
    log.clear();
    // With these arguments complete() runs the follow-up itself, so calling afterComplete() here
    // would make it run twice.
    task(1, 1)->complete(false, true);
    EXPECT_EQ(sent("completed 1_Task_1_1"), 1);
    // Two rooms of two tasks make 4, although this is the first completion of the new round.
    EXPECT_EQ(sent("af af_tasks_4"), 1);  // every story task reads as completed
    task(1, 2)->complete(false, true);
    // room 1 done: only the gate moves on
    EXPECT_EQ(Room::hitEndLastOpenedRoomId(), 2);
    EXPECT_EQ(prefs().GetInt("HITEND_LAST_OPENED_ROOM_ID", 0), 2);
    EXPECT_EQ(idsOf(TasksController::activeTasks()), std::vector<std::string>{"2_Task_2_1"});
    EXPECT_FALSE(sentWithPrefix("af af_room_"));
    EXPECT_EQ(Room::lastOpenedRoom()->id, 2);

    // the last room again: the next round at once, and no longer the first finish
    task(2, 1)->complete(false, true);
    task(2, 2)->complete(false, true);
    EXPECT_EQ(TasksController::round(), 3);
    EXPECT_EQ(Room::hitEndLastOpenedRoomId(), 1);
    EXPECT_EQ(idsOf(TasksController::activeTasks()), std::vector<std::string>{"1_Task_1_1"});
    EXPECT_EQ(task(2, 2)->variant(), 2);
    // The total counts across rounds: four completions in the first and four in the second.
    EXPECT_EQ(prefs().GetInt("taskTotalNum", 0), 8);
    // Called directly, this raises the round from 3 to 4 without completing a task, and returns
    // false because the game had been finished before.
    EXPECT_FALSE(rooms->nextRoundTasks());
    EXPECT_EQ(TasksController::round(), 4);

    // a restart reads the round state back
    start();
    EXPECT_TRUE(Room::IsHitEnd());
    EXPECT_EQ(TasksController::round(), 4);
    EXPECT_EQ(idsOf(TasksController::activeTasks()), std::vector<std::string>{"1_Task_1_1"});
}

TEST_F(TasksControllerTest, TheFirstFinishReportsTrueOnce) {
    roomsOfTwo(1);
    start();
    // The first call returns true and moves round 1 to 2; the second returns false and moves on to
    // 3. The finished room is the last one, here room 1.
    EXPECT_TRUE(rooms->nextRoundTasks());
    EXPECT_EQ(TasksController::round(), 2);
    EXPECT_FALSE(rooms->nextRoundTasks());
    EXPECT_EQ(TasksController::round(), 3);
    EXPECT_EQ(Room::CompleteRoundRoomId(), 1);
}

TEST_F(TasksControllerTest, AContentUpdateWithNewRoomsResumesAFinishedGameAtTheFirstNewRoom) {
    writeRooms(12);
    for (int r = 1; r <= 12; ++r) writeTask(r, 1, true);
    // The stored state of a game that finished when there were ten rooms and was in replay round
    // 2. It is set before start(), so loading finds twelve rooms beside a finish mark of 10.
    prefsBefore = [](engine::Prefs& p) {
        p.SetInt("COMPLETE_ROUND_ROOM_ID", 10);
        p.SetInt("TASKS_ROUND", 2);
        p.SetInt("HITEND_LAST_OPENED_ROOM_ID", 4);
        p.SetInt("LAST_OPENED_ROOM_ID", 10);
        p.SetInt("TASK_3_Task_3_1_VARIANT", 2);
        p.SetInt("TASK_4_Task_4_1_ACTIVE", 1);  // the round was halfway through room 4
    };
    start();

    EXPECT_EQ(Room::CompleteRoundRoomId(), 0);
    // The default of -1 tells a stored 0 apart from a key that was removed.
    EXPECT_EQ(prefs().GetInt("COMPLETE_ROUND_ROOM_ID", -1), 0);
    EXPECT_FALSE(Room::IsHitEnd());
    EXPECT_EQ(Room::lastOpenedRoom()->id, 11);
    EXPECT_EQ(Room::currentOpenedRoom()->id, 11);
    // The half-played replay is dropped, so the task stored as active in room 4 is closed again.
    // The stored style of room 3 stays 2, and the others read 0.
    for (int r = 1; r <= 10; ++r) {
        SCOPED_TRACE("room " + std::to_string(r));
        EXPECT_FALSE(task(r, 1)->active());
        EXPECT_EQ(task(r, 1)->variant(), r == 3 ? 2 : 0);
    }
    EXPECT_EQ(idsOf(TasksController::activeTasks()), std::vector<std::string>{"11_Task_11_1"});
    // the round and the gate are kept
    EXPECT_EQ(TasksController::round(), 2);
    EXPECT_EQ(Room::hitEndLastOpenedRoomId(), 4);

    log.clear();
    task(11, 1)->complete();
    task(11, 1)->afterComplete();
    EXPECT_EQ(sent("af af_room_Room_12 (Room)"), 1);
    task(12, 1)->complete();
    task(12, 1)->afterComplete();
    // Finishing room 12 is a new end of the game: the round goes from 2 to 3, the finish mark
    // becomes 12 and the replay gate returns to room 1.
    EXPECT_EQ(TasksController::round(), 3);
    EXPECT_EQ(Room::CompleteRoundRoomId(), 12);
    EXPECT_TRUE(Room::IsHitEnd());
    EXPECT_EQ(Room::hitEndLastOpenedRoomId(), 1);
}

TEST_F(TasksControllerTest, TheDebugCompletionTakesTheFirstActiveTaskAndNothingFromTheBoard) {
    writeRooms(2);
    writeItem("Lamp_1");
    // This task does not start with its room and no other task opens it, so it stays inactive and
    // the first active one is the second task.
    writeTask(1, 1, false);
    writeTask(1, 2, true, "[]", R"([{"item":"Items/Lamp_1","count":1}])");
    writeTask(1, 3, true);
    writeTask(2, 1, true);
    start();
    chip(item("Lamp_1"));
    tasksController->taskCompleteCheat();
    EXPECT_TRUE(task(1, 2)->completed());
    // The task asks for one lamp and the lamp is still on the board, so the debug completion takes
    // no items.
    EXPECT_EQ(chipsOf(item("Lamp_1")), 1);
    EXPECT_EQ(sent("completed 1_Task_1_2"), 0);  // no slot shows it: no follow-up step

    // a slot without variant pictures: the follow-up step runs at once
    auto* slot = engine::GameObject::Create("Slot")->AddComponent<Furniture>();
    task(1, 3)->furniture = slot;
    log.clear();
    tasksController->taskCompleteCheat();
    EXPECT_TRUE(task(1, 3)->completed());
    // The debug completion also made the task's slot the current one, just as a tap on the
    // furniture would need it for the popup.
    EXPECT_EQ(Furniture::instance(), slot);
    EXPECT_EQ(sent("completed 1_Task_1_3"), 1);
    EXPECT_EQ(Room::lastOpenedRoom()->id, 2);  // that was the room's last open task

    // This task has no slot, so it completes without a follow-up and no new round begins. The next
    // call therefore finds no active task and must leave the log empty.
    tasksController->taskCompleteCheat();
    EXPECT_TRUE(task(2, 1)->completed());
    // nothing left to complete
    log.clear();
    tasksController->taskCompleteCheat();
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

}  // namespace
