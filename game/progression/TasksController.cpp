#include "game/progression/TasksController.h"

#include <algorithm>

#include "engine/assets/DataAssets.h"
#include "engine/text/NaturalSort.h"
#include "game/progression/DailyTask.h"
#include "game/progression/EpicTask.h"
#include "game/progression/Task.h"

namespace {
template <class T>
std::vector<T*> naturalById(std::vector<T*> tasks) {
    std::stable_sort(tasks.begin(), tasks.end(), [](const T* a, const T* b) { return engine::NaturalLess(a->id, b->id); });
    return tasks;
}
}  // namespace

TasksController* TasksController::instance() { return s().instance.get(); }
std::vector<Task*>& TasksController::tasksDefault() { return s().tasksDefault; }
std::vector<Task*>& TasksController::tasks() { return s().tasks; }
std::vector<DailyTask*>& TasksController::dailyTasks() { return s().dailyTasks; }
std::vector<EpicTask*>& TasksController::epicTasks() { return s().epicTasks; }
std::vector<Task*>& TasksController::activeTasks() { return s().activeTasks; }
bool TasksController::availableDailyTasks() { return s().availableDailyTasks; }
void TasksController::availableDailyTasks(bool on) { s().availableDailyTasks = on; }
bool TasksController::availableEpicTask() { return s().availableEpicTask; }
void TasksController::availableEpicTask(bool on) { s().availableEpicTask = on; }

void TasksController::updateActiveTasks() {
    std::vector<Task*> active;
    for (Task* task : s().tasks)
        if (task && task->active()) active.push_back(task);
    s().activeTasks = std::move(active);
}

void TasksController::Awake() {
    auto& st = s();
    st.instance = this;
    st.tasksDefault = naturalById(engine::DataAssets::LoadAll<Task>("TasksB"));
    st.tasks = st.tasksDefault;
    // replaced, not appended: a second main scene in one run would otherwise list every goal twice
    st.dailyTasks = naturalById(engine::DataAssets::LoadAll<DailyTask>("DailyTasks"));
    st.epicTasks = engine::DataAssets::LoadAll<EpicTask>("EpicTasks");
}

void TasksController::Start() { updateActiveTasks(); }

std::map<std::string, FurnitureInfo*>& TasksController::furnitureDic() { return s().furnitureDic; }
Task* TasksController::FindDefaultTask(const std::string& taskId) {
    if (taskId.empty()) return nullptr;
    for (Task* task : s().tasksDefault)
        if (task && task->id == taskId) return task;
    return nullptr;
}
int TasksController::round() { return 1; }
void TasksController::round(int value) { (void)value; }
int TasksController::lastCompletedTaskDays() { return 0; }
void TasksController::lastCompletedTaskDays(int value) { (void)value; }
int TasksController::lastCompletedTaskSessions() { return 0; }
void TasksController::lastCompletedTaskSessions(int value) { (void)value; }
void TasksController::sortReadyFirst(std::vector<Task*>& list) {
    std::stable_partition(list.begin(), list.end(), [](Task* t) { return t && t->itemsOnBoard(); });
}
void TasksController::OnTaskCompleted(Task* task) { TaskCompleted.Invoke(task); }
void TasksController::taskCompleteCheat() {}
