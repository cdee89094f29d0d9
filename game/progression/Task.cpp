#include "game/progression/Task.h"

#include "engine/core/App.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/SaveController.h"
#include "game/liveops/EventController.h"
#include "game/progression/DailyTask.h"
#include "game/progression/Room.h"
#include "game/progression/TasksController.h"

template <class Opened>
void Task::readTaskFields(Task& task, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "id", task.id);
    in.field(j, "RewardCoin", task.RewardCoin);
    in.field(j, "CostCoin", task.CostCoin);
    in.field(j, "title", task.title);
    in.field(j, "desc", task.desc);
    in.field(j, "taskIcon", task.taskIcon);
    in.field(j, "activeStarted", task.activeStarted);
    task.room = in.ref<Room>(j, "room");
    task.itemsCount = in.records<ItemCount>(j, "itemsCount");
    task.rewards = in.refs<Item>(j, "rewards");
    task.opensTasks.clear();
    for (Opened* opened : in.refs<Opened>(j, "opensTasks")) task.opensTasks.push_back(opened);
    in.field(j, "isForEventGame", task.isForEventGame);
    in.field(j, "isForEventBuild", task.isForEventBuild);
}
template void Task::readTaskFields<Task>(Task&, const nlohmann::json&, engine::DataAssetReader&);
template void Task::readTaskFields<DailyTask>(Task&, const nlohmann::json&, engine::DataAssetReader&);

void Task::fromJson(Task& task, const nlohmann::json& j, engine::DataAssetReader& in) {
    readTaskFields<Task>(task, j, in);
}

void Task::OnEnable() {
    activeRead_ = false;
    variant_ = -2;
}

bool Task::active() {
    Room* opened = Room::IsHitEnd() ? nullptr : Room::lastOpenedRoom();
    const int gate = Room::IsHitEnd() ? Room::hitEndLastOpenedRoomId() : (opened ? opened->id : 1);
    if (!room || gate < room->id) return false;  // a task without a room never opens
    if (isDaily && !TasksController::availableDailyTasks()) return false;
    if (!activeRead_) {
        active_ = engine::App::current().prefs().GetInt(prefix() + id + "_ACTIVE", activeStarted ? 1 : 0) == 1;
        activeRead_ = true;
    }
    return active_;
}

void Task::active(bool value) {
    active_ = value;
    activeRead_ = true;
    SaveController::save(prefix() + id + "_ACTIVE", value ? 1 : 0);
}

int Task::variant() {
    auto& prefs = engine::App::current().prefs();
    if (EventController::isEvent() || !Room::IsHitEnd()) {
        if (active()) return -1;
        if (variant_ == -2) variant_ = prefs.GetInt(prefix() + id + "_VARIANT", -1);
        return variant_;
    }
    // a replay round: every story task reads as done, with the variant chosen before
    if (variant_ < 0) variant_ = prefs.GetInt("TASK_" + id + "_VARIANT", 0);
    return variant_;
}

void Task::variant(int value) {
    SaveController::save(prefix() + id + "_VARIANT", value);
    variant_ = value;
}

bool Task::itemsOnBoard() const {
    const auto& chips = ItemsController::chips();
    for (const ItemCount& row : itemsCount) {
        int found = 0;
        for (const auto& ref : chips) {
            Chip* chip = ref.get();
            if (chip && chip->item == row.item && chip->trash() == 0 && !chip->isBubble()) ++found;
        }
        if (found < row.count) return false;
    }
    return true;
}

bool Task::filled() { return active() && itemsOnBoard(); }
