#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "game/board/FieldConfig.h"

class GoldenPass;
class Task;

// One timed event, a data asset of "Events/Configs": its room, its board, its tasks, its golden pass and
// its place in the rotation.
struct EventConfig {
    // The event room's scene, under "_Merge/Scenes/"; also the activity id of statistics events.
    std::string sceneName{};
    // The event board's start layout.
    const FieldConfig* fieldConfig = nullptr;
    // The event's golden pass, none for an event without one.
    GoldenPass* goldenPass = nullptr;
    // 1 to N; the config of id k sits at list position k - 1.
    int id = 0;
    std::string title{};  // text key, shown on the event button
    // The pass levels for which the rotation may choose this event next, both ends included.
    int minPassLevels = 0;
    int maxPassLevels = 0;
    // Whole days of delay before it starts, from the start of the day the previous event ended.
    int daysToStart = 0;
    // Its tasks live in "Events/Tasks/" + tasksFolderName, its build tasks in the same + "_Build".
    std::string tasksFolderName{};

    static void fromJson(EventConfig& config, const nlohmann::json& j, engine::DataAssetReader& in);

    // The event's tasks and build tasks in natural id order, loaded on first use and kept for the run.
    std::vector<Task*>& tasks();
    std::vector<Task*>& buildTasks();

    // Their cache, never read from the file; every member has a default, so tests name only what they set.
    std::vector<Task*> tasks_{}, buildTasks_{};
    bool tasksLoaded_ = false, buildTasksLoaded_ = false;
};
