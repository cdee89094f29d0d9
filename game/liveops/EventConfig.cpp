/*
 * Fills an event's config from JSON and finds its two task lists by folder name. The lists are not
 * part of the JSON: tasks() and buildTasks() load them on first call and then hand out the same
 * cached vectors.
 */
#include "game/liveops/EventConfig.h"

#include <algorithm>

#include "engine/assets/DataAssets.h"
#include "engine/text/NaturalSort.h"
#include "game/offers/GoldenPass.h"
#include "game/progression/Task.h"

namespace {
// An event without a folder of its own has no tasks (the folder above would hold every event's).
std::vector<Task*> loadTasks(const std::string& folder) {
    // buildTasks() always appends "_Build", so an empty folder name arrives here as "_Build"
    // alone.
    if (folder.empty() || folder == "_Build") return {};
    std::vector<Task*> list = engine::DataAssets::LoadAll<Task>("Events/Tasks/" + folder);
    std::stable_sort(list.begin(), list.end(), [](const Task* a, const Task* b) {
        // Null entries sort last, and two nulls compare as equal, which keeps the ordering valid.
        return a && b ? engine::NaturalLess(a->id, b->id) : a != nullptr;
    });
    return list;
}
}  // namespace

void EventConfig::fromJson(EventConfig& config, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "id", config.id);
    in.field(j, "title", config.title);
    in.field(j, "minPassLevels", config.minPassLevels);
    in.field(j, "maxPassLevels", config.maxPassLevels);
    in.field(j, "daysToStart", config.daysToStart);
    config.fieldConfig = in.ref<FieldConfig>(j, "fieldConfig");
    in.field(j, "sceneName", config.sceneName);
    in.field(j, "tasksFolderName", config.tasksFolderName);
    config.goldenPass = in.ref<GoldenPass>(j, "goldenPass");
}

std::vector<Task*>& EventConfig::tasks() {
    // A flag, not emptiness, marks the load as done, so an empty folder is not searched again.
    if (!tasksLoaded_) {
        tasks_ = loadTasks(tasksFolderName);
        tasksLoaded_ = true;
    }
    return tasks_;
}

std::vector<Task*>& EventConfig::buildTasks() {
    if (!buildTasksLoaded_) {
        buildTasks_ = loadTasks(tasksFolderName + "_Build");
        buildTasksLoaded_ = true;
    }
    return buildTasks_;
}
