#include "game/progression/DailyTask.h"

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
