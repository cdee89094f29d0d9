#include "game/progression/RoomController.h"

#include "engine/core/Math.h"
#include "game/progression/Room.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"

// The replay rounds after the last room: every room is played again from its starting tasks, and the
// pieces chosen before stay.
bool RoomController::nextRoundTasks() {
    const int before = Room::CompleteRoundRoomId();
    Room::hitEndLastOpenedRoomId(1);
    TasksController::round(engine::Mathf::AddClamped(TasksController::round(), 1));
    Room::CompleteRoundRoomId(static_cast<int>(rooms().size()));
    for (Task* task : TasksController::tasks())
        if (task) task->active(task->activeStarted);
    TasksController::updateActiveTasks();
    return before == 0;
}
