// The sample game played from a fresh save as a player would, through taps, drags and waiting,
// until the second replay round begins.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "game/economy/Currency.h"
#include "game/progression/LevelController.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PlayerBot.h"

namespace {

using testing_support::PlayerBot;

constexpr int kMaxSteps = 6000;

int lastOpenedRoomId() {
    Room* room = Room::lastOpenedRoom();
    return room ? room->id : 0;
}

// What a finished room leaves behind, read from the stored settings so two runs can be compared.
std::map<std::string, int> progress(engine::App& app) {
    auto& prefs = app.prefs();
    std::map<std::string, int> out;
    for (Task* task : TasksController::tasksDefault()) {
        out["TASK_" + task->id + "_VARIANT"] = prefs.GetInt("TASK_" + task->id + "_VARIANT", -1);
        out["TASK_" + task->id + "_ACTIVE"] = prefs.GetInt("TASK_" + task->id + "_ACTIVE", -1);
    }
    for (const char* key : {"LAST_OPENED_ROOM_ID", "TASKS_ROUND", "COMPLETE_ROUND_ROOM_ID", "HITEND_LAST_OPENED_ROOM_ID",
                            "taskTotalNum", "openRoom"})
        out[key] = prefs.GetInt(key, -1);
    return out;
}

class WholeGameTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        tutorialDone = false;  // the bot plays the tutorial too
        boot();
        app->advance(2);  // the first room opens behind the splash
    }

    // Plays until the room after `room` is open (or, for the last room, the replay round begins).
    void playRoom(PlayerBot& bot, int room, int rooms) {
        SCOPED_TRACE("room " + std::to_string(room));
        const bool done = bot.playUntil(
            [&] {
                if (room < rooms) return lastOpenedRoomId() > room && Room::currentOpenedRoom() &&
                                         Room::currentOpenedRoom()->id == room + 1;
                return TasksController::round() >= 2;
            },
            kMaxSteps);
        ASSERT_TRUE(done) << "stuck after " << bot.steps() << " steps; last: " << bot.lastAction();
    }
};

TEST_F(WholeGameTest, AFreshGameIsPlayedThroughEveryRoomIntoTheSecondReplayRound) {
    const int rooms = static_cast<int>(RoomController::rooms().size());
    ASSERT_GE(rooms, 3);
    ASSERT_EQ(lastOpenedRoomId(), 1);
    EXPECT_EQ(TasksController::round(), 1);
    const int coinsAtStart = Currency::GetValue(ItemType::Coin);

    PlayerBot bot(*app);
    for (int room = 1; room <= rooms; ++room) {
        playRoom(bot, room, rooms);
        if (HasFatalFailure()) return;
        if (room < rooms) {
            EXPECT_EQ(lastOpenedRoomId(), room + 1);
            EXPECT_EQ(app->prefs().GetInt("LAST_OPENED_ROOM_ID", 0), room + 1);
            EXPECT_EQ(app->prefs().GetInt("openRoom", 0), room + 1) << "the room-complete sequence ran";
            for (Task* task : TasksController::tasksDefault()) {
                if (task->room && task->room->id == room) {
                    EXPECT_TRUE(task->completed()) << task->id;
                }
            }
        }
    }
    // Every story task done once: the first replay round has begun.
    EXPECT_EQ(TasksController::round(), 2);
    EXPECT_TRUE(Room::IsHitEnd());
    EXPECT_EQ(Room::hitEndLastOpenedRoomId(), 1);
    EXPECT_EQ(lastOpenedRoomId(), rooms) << "the last room stays the one decorated";
    const int storyTasks = static_cast<int>(TasksController::tasksDefault().size());
    EXPECT_EQ(app->prefs().GetInt("taskTotalNum", 0), storyTasks);
    EXPECT_GT(LevelController::level(), 1) << "the experience of the tasks and merges raised the level";
    EXPECT_GT(Currency::GetValue(ItemType::Coin), coinsAtStart) << "the task rewards paid";

    // The replay round: the room gates open one by one, without room-complete sequences, up to the next round.
    const int openRoomBefore = app->prefs().GetInt("openRoom", 0);
    const bool secondRound = bot.playUntil([] { return TasksController::round() >= 3; }, kMaxSteps);
    ASSERT_TRUE(secondRound) << "stuck in the replay round; last: " << bot.lastAction();
    EXPECT_EQ(Room::hitEndLastOpenedRoomId(), 1) << "the next round starts at room 1 again";
    EXPECT_EQ(app->prefs().GetInt("openRoom", 0), openRoomBefore) << "no room-complete sequence in a replay round";
    EXPECT_EQ(app->prefs().GetInt("taskTotalNum", 0), 2 * storyTasks);
    EXPECT_EQ(app->prefs().GetInt("TASKS_ROUND", 0), 3);
    EXPECT_GT(bot.merges(), 0);
    EXPECT_GT(bot.drops(), 0);
}

TEST_F(WholeGameTest, QuittingAndRestartingAfterEveryRoomEndsInTheSameState) {
    const int rooms = static_cast<int>(RoomController::rooms().size());
    ASSERT_GE(rooms, 3);
    for (int room = 1; room <= rooms; ++room) {
        PlayerBot bot(*app);
        playRoom(bot, room, rooms);
        if (HasFatalFailure()) return;
        const auto before = progress(*app);
        // Let the room that just opened settle, then quit and start again on the same save.
        app->advance(2);
        restart();
        app->advance(2);
        EXPECT_EQ(progress(*app), before) << "after room " << room;
        EXPECT_EQ(lastOpenedRoomId(), room < rooms ? room + 1 : rooms);
    }
    EXPECT_EQ(TasksController::round(), 2);
    EXPECT_TRUE(Room::IsHitEnd());
    PlayerBot bot(*app);
    ASSERT_TRUE(bot.playUntil([] { return TasksController::round() >= 3; }, kMaxSteps)) << bot.lastAction();
    EXPECT_EQ(app->prefs().GetInt("TASKS_ROUND", 0), 3);
    EXPECT_EQ(app->prefs().GetInt("taskTotalNum", 0), 2 * static_cast<int>(TasksController::tasksDefault().size()));
}

}  // namespace
