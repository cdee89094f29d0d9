#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/sdk/AttributionSink.h"
#include "engine/text/NaturalSort.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "tests/support/GameFixture.h"

namespace {

// The story as it ships, in the booted game.
class StoryTasksContentTest : public testing_support::GameFixture {};

TEST_F(StoryTasksContentTest, EveryRoomCanBeFinishedInTurnAndThenReplayed) {
    boot();
    const auto& rooms = RoomController::rooms();
    auto& story = TasksController::tasksDefault();
    ASSERT_FALSE(rooms.empty());
    ASSERT_FALSE(story.empty());
    const int roomCount = static_cast<int>(rooms.size());

    // natural id order, every task in a room, each room with a starting task
    EXPECT_TRUE(std::is_sorted(story.begin(), story.end(),
                               [](const Task* a, const Task* b) { return engine::NaturalLess(a->id, b->id); }));
    std::set<int> started;
    for (Task* t : story) {
        ASSERT_TRUE(t && t->room) << (t ? t->id : "<none>");
        if (t->activeStarted) started.insert(t->room->id);
        for (Task* opened : t->opensTasks) {
            ASSERT_TRUE(opened) << t->id;
            EXPECT_EQ(opened->room, t->room) << t->id << " opens " << opened->id;
        }
    }
    for (Room* room : rooms) EXPECT_TRUE(started.count(room->id)) << "room " << room->id;

    // delivering whatever is active, room by room, as the debug completion would, walks every room
    auto& attribution = engine::AttributionSinkStandIn::current();
    int guard = 0;
    while (!Room::IsHitEnd() && guard++ < 500) {
        ASSERT_FALSE(TasksController::activeTasks().empty()) << "stuck in room " << Room::lastOpenedRoom()->id;
        Task* next = TasksController::activeTasks().front();
        next->complete(true);
        next->afterComplete();
    }
    ASSERT_TRUE(Room::IsHitEnd());
    EXPECT_EQ(TasksController::round(), 2);
    EXPECT_EQ(Room::lastOpenedRoom()->id, roomCount);
    for (int id = 2; id <= roomCount; ++id)
        EXPECT_TRUE(attribution.sent("af_room_Room_" + std::to_string(id) + " (Room)")) << id;
    for (Task* t : story) EXPECT_TRUE(t->completed()) << t->id;
    // the replay round starts over in room 1
    ASSERT_FALSE(TasksController::activeTasks().empty());
    for (Task* t : TasksController::activeTasks()) EXPECT_EQ(t->room->id, 1) << t->id;

    // and it survives a restart
    restart();
    EXPECT_TRUE(Room::IsHitEnd());
    EXPECT_EQ(TasksController::round(), 2);
}

}  // namespace
