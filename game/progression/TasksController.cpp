/*
 * Loads the task assets, keeps the shared lists that the popups and badges work from, and carries
 * unfinished follow-up steps over to the next start. Awake fills the shared State; Start then
 * derives the active list, checks the daily and epic unlocks and refreshes the badges, so it
 * depends on Awake having run. The list accessors return references into that State, so a change
 * made through one is seen by its other users. Saved numbers are read once and cached, while the
 * owed ids are read from the preferences on each call.
 */
#include "game/progression/TasksController.h"

#include <algorithm>

#include "engine/assets/DataAssets.h"
#include "engine/core/Log.h"
#include "engine/text/NaturalSort.h"
#include "game/core/SaveController.h"
#include "game/offers/GashaponExchangeConfig.h"
#include "game/offers/GashaponRewardConfig.h"
#include "game/offers/GashaponVo.h"
#include "game/progression/DailyTask.h"
#include "game/progression/EpicTask.h"
#include "game/progression/Furniture.h"
#include "game/progression/FurnitureConfig.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AppsFlyerController.h"
#include "game/ui/Badge.h"
#include "game/ui/UIController.h"

namespace {
// Natural order puts "1_Task_1_7" before "1_Task_1_13", where plain string order would do the
// reverse. The comparison reads both ids, so the list must hold no null pointer; equal ids keep
// their load order.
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
// The list itself, not a copy: TasksPopup sorts it in place.
std::vector<Task*>& TasksController::activeTasks() { return s().activeTasks; }
bool TasksController::availableDailyTasks() { return s().availableDailyTasks; }
void TasksController::availableDailyTasks(bool on) { s().availableDailyTasks = on; }
bool TasksController::availableEpicTask() { return s().availableEpicTask; }
void TasksController::availableEpicTask(bool on) { s().availableEpicTask = on; }

// A task that becomes active or inactive changes the list only at the next call. The call also
// puts back list order after sortReadyFirst and replaces the vector's contents, so it must not run
// inside a loop over activeTasks().
void TasksController::updateActiveTasks() {
    std::vector<Task*> active;
    for (Task* task : s().tasks)
        if (task && task->active()) active.push_back(task);
    s().activeTasks = std::move(active);
}

void TasksController::Awake() {
    AppsFlyerController::sendEventFB("TasksController.Awake");
    auto& st = s();
    st.instance = this;
    // Two lists on purpose: tasks can be exchanged for an event's tasks, while tasksDefault keeps
    // the story tasks for lookups by id.
    st.tasksDefault = naturalById(engine::DataAssets::LoadAll<Task>("TasksB"));
    st.tasks = st.tasksDefault;
    // replaced, not appended: a second main scene in one run would otherwise list every goal twice
    st.dailyTasks = naturalById(engine::DataAssets::LoadAll<DailyTask>("DailyTasks"));
    // Not sorted: setNewEpicTask draws a goal by random index, so the order carries no meaning.
    st.epicTasks = engine::DataAssets::LoadAll<EpicTask>("EpicTasks");
    AppsFlyerController::sendEventFB("TasksController.setupDailyTasks");
    // The map points into the loaded config's own entries, so its infos must not be resized or
    // freed while the map is in use.
    if (FurnitureConfig* config = engine::DataAssets::Load<FurnitureConfig>("FurnitureConfigs"))
        for (FurnitureInfo& info : config->infos) st.furnitureDic[info.taskId] = &info;  // a later entry wins
    // The capsule machine's model takes its prize and exchange tables from here.
    GashaponVo::Instance();
    // Needs the task list filled above, and comes before Start, whose active list and unlock
    // checks then see the migrated state.
    migrateAfterContentUpdate();
    AppsFlyerController::sendEventFB("TasksController.Awake end");
}

std::vector<GashaponExchangeInfo>* TasksController::gashaponExchangeInfos() {
    auto* config = engine::DataAssets::Load<GashaponExchangeConfig>("Gashapon/Exchange/GashaponExchangeConfigs");
    return config ? &config->infos : nullptr;
}

std::vector<GashaponRewardConfig*> TasksController::gashaponRewardConfigs() {
    return engine::DataAssets::LoadAll<GashaponRewardConfig>("Gashapon/Reward");
}

// With finished at 5, tasks of rooms up to 5 are switched off, those with a variant below 0 get
// variant 0, and room 6 is opened. A variant of 0 or more is kept.
void TasksController::migrateAfterContentUpdate() {
    const int finished = Room::CompleteRoundRoomId();
    if (finished <= 0 || Room::IsHitEnd()) return;
    // Every room was done once and an update brought new ones: back to the first playthrough, at the
    // first new room, with the old rooms finished.
    for (Task* task : s().tasks) {
        if (!task || !task->room || task->room->id > finished) continue;
        task->active(false);
        if (task->variant() < 0) task->variant(0);
    }
    // Clearing the marker makes this a one-time step: the next start reads 0 and returns at the
    // top.
    Room::CompleteRoundRoomId(0);
    Room* firstNew = nullptr;
    for (Room* room : RoomController::rooms())
        if (room && room->id == finished + 1) firstNew = room;
    if (firstNew) {
        Room::lastOpenedRoom(firstNew);
        Room::currentOpenedRoom(firstNew);
    } else {
        engine::Log::Warning("No room " + std::to_string(finished + 1) + " after a content update");
    }
    // The old rooms' tasks were just switched off, so the list is rebuilt before the room opens.
    updateActiveTasks();
    if (RoomController* rooms = RoomController::instance()) rooms->openRoom(-1);
}

void TasksController::Start() {
    AppsFlyerController::sendEventFB("TasksController.Start");
    // Comes before the checks below, which may start a new chain or goal and refresh badges and
    // task list.
    updateActiveTasks();
    checkAvailableDailyTasks(true);
    checkAvailableEpicTask(true);
    // the badges counted before any task was active: a task the loaded board already fills counts now
    Badge::updateView(BadgeType::All);
    if (!owedFollowUps().empty()) StartCoroutine(runOwedFollowUps());
    AppsFlyerController::sendEventFB("TasksController.Start end");
}

namespace {
constexpr const char* kOwedKey = "TASKS_AFTER_COMPLETE_OWED";

// Two ids "a" and "b" are stored as "a,b", so an id must not contain a comma. An empty list
// removes the key.
void storeOwed(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
    if (text.empty())
        engine::App::current().prefs().DeleteKey(kOwedKey);
    else
        SaveController::save(kOwedKey, text);
}
}  // namespace

// For "a,b" the first pass takes "a" and moves start to 2, the second finds no comma and takes "b"
// up to the end. Empty pieces, as in "a,,b", are skipped.
std::vector<std::string> TasksController::owedFollowUps() {
    std::vector<std::string> ids;
    const std::string text = engine::App::current().prefs().GetString(kOwedKey, "");
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) ids.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

void TasksController::oweFollowUp(const Task& task) {
    auto ids = owedFollowUps();
    // An id is noted once at most, so the single erase in settleFollowUp is enough to clear it.
    if (std::find(ids.begin(), ids.end(), task.id) != ids.end()) return;
    ids.push_back(task.id);
    storeOwed(ids);
}

void TasksController::settleFollowUp(const Task& task) {
    settleFollowUp(task.id);
}

void TasksController::settleFollowUp(const std::string& taskId) {
    auto ids = owedFollowUps();
    const auto it = std::find(ids.begin(), ids.end(), taskId);
    // An id that is not owed leaves the stored text untouched, so settling twice does no harm.
    if (it == ids.end()) return;
    ids.erase(it);
    storeOwed(ids);
}

engine::Routine TasksController::runOwedFollowUps() {
    // Once the room the game opens on is up: the step may run the room-complete sequence, which that
    // opening would otherwise hide again.
    co_await engine::NextFrame();
    co_await engine::WaitUntil([] { return !RoomController::opening(); });
    // The loop walks a list parsed once at its start, so ids settled along the way do not disturb
    // it.
    for (const std::string& id : owedFollowUps()) {
        Task* task = FindDefaultTask(id);
        if (!task || !task->completed()) {
            engine::Log::Warning("Task " + id +
                                 " owes a follow-up step but is no completed story task; dropped");
            // Taken off here because no follow-up step will run to do it; otherwise the warning
            // would return at every start.
            settleFollowUp(id);
            continue;
        }
        engine::Log::Info("Task " + id +
                          ": its follow-up step did not run before the game closed; it runs now");
        task->afterComplete();
    }
}

std::map<std::string, FurnitureInfo*>& TasksController::furnitureDic() { return s().furnitureDic; }
// Searches the story list rather than tasks(), so a story task is found during an event too.
Task* TasksController::FindDefaultTask(const std::string& taskId) {
    if (taskId.empty()) return nullptr;
    for (Task* task : s().tasksDefault)
        if (task && task->id == taskId) return task;
    return nullptr;
}
namespace {
// The cache is the State field itself, and -1 in it means unread. The first round() without a
// saved key reads 1 and keeps it; a real value of -1 would be read again on every call.
int cachedInt(int& cache, const char* key, int defaultValue) {
    if (cache == -1) cache = engine::App::current().prefs().GetInt(key, defaultValue);
    return cache;
}
// Cache and saved value change together, so the getter does not return the old number.
void storeInt(int& cache, const char* key, int value) {
    cache = value;
    SaveController::save(key, value);
}
}  // namespace

int TasksController::round() { return cachedInt(s().round, "TASKS_ROUND", 1); }
void TasksController::round(int value) { storeInt(s().round, "TASKS_ROUND", value); }
int TasksController::lastCompletedTaskDays() {
    return cachedInt(s().lastCompletedTaskDays, "LAST_COMPLETED_TASK_DAYS", 0);
}
void TasksController::lastCompletedTaskDays(int value) {
    storeInt(s().lastCompletedTaskDays, "LAST_COMPLETED_TASK_DAYS", value);
}
int TasksController::lastCompletedTaskSessions() {
    return cachedInt(s().lastCompletedTaskSessions, "LAST_COMPLETED_TASK_SESSIONS", 0);
}
void TasksController::lastCompletedTaskSessions(int value) {
    storeInt(s().lastCompletedTaskSessions, "LAST_COMPLETED_TASK_SESSIONS", value);
}

// A short, B ready, C ready becomes B, C, A. Null entries go to the back group.
void TasksController::sortReadyFirst(std::vector<Task*>& list) {
    std::stable_partition(list.begin(), list.end(), [](Task* t) { return t && t->itemsOnBoard(); });
}

void TasksController::OnTaskCompleted(Task* task) { TaskCompleted.Invoke(task); }

void TasksController::taskCompleteCheat() {
    Task* task = nullptr;
    for (Task* t : s().tasks)
        if (t && t->active()) {
            task = t;
            break;
        }
    if (!task) return;
    task->complete(true, false);
    Furniture* slot = task->furniture.get();
    // Set before the furniture view starts, and set to null for a task without furniture, so no
    // earlier focus remains.
    Furniture::instance(slot);
    if (!slot) return;
    // The follow-up step is called from here only without variants; with them just the furniture
    // view is started.
    const bool withVariants = !slot->variantSprites.empty() && AnalyticsController::getGroup("UG_ROOM2D") == 0;
    if (UIController* ui = UIController::instance()) ui->StartCoroutine(ui->furnitureUpdateView(withVariants));
    if (!withVariants) task->afterComplete();
}
