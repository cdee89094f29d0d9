/*
 * Loads a daily task from JSON and wraps the base Task's opening and completion: a log line before
 * the one, an active check before the other and an analytics event after it.
 */
#include "game/progression/DailyTask.h"

#include "engine/core/Log.h"
#include "game/services/AnalyticsController.h"

void DailyTask::fromJson(DailyTask& task, const nlohmann::json& j, engine::DataAssetReader& in) {
    readTaskFields<DailyTask>(task, j, in);
    in.field(j, "difficulty", task.difficulty);
    in.field(j, "differentItemsCountMin", task.differentItemsCountMin);
    in.field(j, "differentItemsCountMax", task.differentItemsCountMax);
    in.field(j, "allItemsCountMax", task.allItemsCountMax);
    in.field(j, "difficultyItemsMin", task.difficultyItemsMin);
    in.field(j, "difficultyItemsMax", task.difficultyItemsMax);
}

void DailyTask::OnEnable() {
    Task::OnEnable();
    isDaily = true;
}

void DailyTask::activate() {
    engine::Log::Info("Task activate: " + id);
    Task::activate();
}

void DailyTask::complete(bool cheat) {
    // a double tap or a stale panel would close the step twice and open the next one again
    if (!active()) {
        engine::Log::Warning("Daily task " + id + " is not active: not completed again");
        return;
    }
    // The base does the closing work; cheat is only handed on, it does not get past the active
    // check above.
    completeBase(cheat);
    // Reached only by a task that was active on entry, so a refused call sends no event.
    AnalyticsController::sendEvent("DailyTaskComplete", {{"Id", id}});
}
