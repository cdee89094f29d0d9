/*
 * Keeps the id of one active goal and a counter per goal. Both are read from the prefs on first
 * use, with -1 for not read yet, and written through SaveController on change. setStep finds the
 * active goal through instance() and raises its counter; complete() clears the active id and
 * reports the claim.
 */
#include "game/progression/EpicTask.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/board/Item.h"
#include "game/core/SaveController.h"
#include "game/progression/TasksController.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/Badge.h"

void EpicTask::fromJson(EpicTask& task, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "id", task.id);
    in.field(j, "title", task.title);
    in.field(j, "desc", task.desc);
    in.field(j, "type", task.type);
    in.field(j, "maxValue", task.maxValue);
    task.reward = in.ref<Item>(j, "reward");
}

int EpicTask::activeEpic() {
    if (s().activeEpic == -1) s().activeEpic = engine::App::current().prefs().GetInt("EPIC_TASK_ACTIVE", 0);
    return s().activeEpic;
}

void EpicTask::activeEpic(int id) {
    SaveController::save("EPIC_TASK_ACTIVE", id);
    s().activeEpic = id;
    // The cached pointer belongs to the former id; dropping it makes instance() look the goal up
    // again.
    s().instance = nullptr;
}

EpicTask* EpicTask::instance() {
    auto& st = s();
    if (st.instance) return st.instance;
    const int active = activeEpic();
    const auto& goals = TasksController::epicTasks();
    // a stored id without its goal (content changed) reads as none
    if (active <= 0 || active > static_cast<int>(goals.size())) return nullptr;
    // Ids start at 1 and the list at 0, so goal 3 sits at index 2.
    st.instance = goals[static_cast<std::size_t>(active - 1)];
    return st.instance;
}

void EpicTask::instance(EpicTask* task) {
    // The id setter clears the cached pointer, so the pointer has to be set after it.
    activeEpic(task ? task->id : 0);
    s().instance = task;
}

int EpicTask::value() {
    if (value_ == -1) value_ = engine::App::current().prefs().GetInt("EPIC_TASK_" + std::to_string(id) + "_VALUE", 0);
    return value_;
}

void EpicTask::value(int v) {
    SaveController::save("EPIC_TASK_" + std::to_string(id) + "_VALUE", v);
    value_ = v;
}

void EpicTask::setStep(EpicTaskType type, int step) {
    EpicTask* goal = instance();
    if (!goal || goal->type != type || goal->filled()) return;
    // The goal was not full above, so the badges refresh only on the step that reaches the
    // maximum: at 9 of 10, a step of 3 stores 12 and refreshes once.
    goal->value(engine::Mathf::AddClamped(goal->value(), step));
    if (goal->filled()) Badge::updateView(BadgeType::All);
}

void EpicTask::complete() {
    // a stale panel must not clear the goal that replaced this one
    if (instance() != this) {
        engine::Log::Warning("Epic goal " + std::to_string(id) + " is not the active one: not claimed");
        return;
    }
    // Only the active id is cleared; the goal's own counter stays stored.
    instance(nullptr);
    AnalyticsController::sendEvent("EpicTaskComplete", {{"Id", id}});
}
