#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/SaveController.h"
#include "game/progression/DailyTask.h"
#include "game/progression/EpicTask.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AppsFlyerController.h"
#include "game/ui/Badge.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

// The daily chain and the epic goal: unlocking them for the run, restarting the chain each day and
// choosing a goal whenever none is running.

namespace {
constexpr int kChainLength = 5;
constexpr int kTasksForDailies = 20;  // completed story tasks before the chain unlocks
constexpr int kTasksForEpic = 22;     // and before the epic goal does
constexpr double kHoursAfterInstall = 24.0;
// The local day the chain last restarted, "yyyy-MM-dd".
constexpr const char* kDailyDateKey = "DAILY_TASKS_DATE";

int completedTasks() {
    int done = 0;
    for (Task* task : TasksController::tasks())
        if (task && task->completed()) ++done;
    return done;
}

bool dayPassedSinceInstall() {
    return (engine::Clocks::Now() - AnalyticsController::installDate()).TotalHours() >= kHoursAfterInstall;
}

// The task list rebuilds itself on every badge refresh while it is shown.
void refreshTaskList() {
    Popup* list = UIController::popups().find("TasksPopup");
    if (list && list->gameObject() && list->gameObject()->activeInHierarchy()) Badge::updateView(BadgeType::All);
}

void checkmarksOff(const Item* item) {
    for (const auto& ref : ItemsController::chips())
        if (Chip* chip = ref.get(); chip && chip->item == item && chip->checkmarkIcon) chip->checkmarkIcon->SetActive(false);
}

std::string today() { return engine::Clocks::Now().ToString("yyyy-MM-dd"); }

// A new chain each local day once the dailies are open. Only a later day restarts it: turning the
// device clock back does not hand out the chain's rewards again.
void restartChainOnNewDay() {
    TasksController* controller = TasksController::instance();
    if (!controller || !TasksController::availableDailyTasks()) return;
    const std::string day = today();
    const std::string last = engine::App::current().prefs().GetString(kDailyDateKey, "");
    if (!last.empty() && day <= last) return;
    controller->setNewDailyTasks();
    SaveController::save(kDailyDateKey, day);
}

// A goal runs whenever the epic goal is open: a claimed goal is followed by a new one.
void chooseGoalWhenNone() {
    TasksController* controller = TasksController::instance();
    if (!controller || !TasksController::availableEpicTask() || EpicTask::instance()) return;
    controller->setNewEpicTask();
}
}  // namespace

void TasksController::checkAvailableDailyTasks(bool onStart) {
    if (onStart || !availableDailyTasks()) {
        if (dayPassedSinceInstall() && completedTasks() >= kTasksForDailies) availableDailyTasks(true);
    }
    restartChainOnNewDay();
}

void TasksController::checkAvailableEpicTask(bool onStart) {
    if (onStart || !availableEpicTask()) {
        if (dayPassedSinceInstall() && completedTasks() >= kTasksForEpic) availableEpicTask(true);
    }
    chooseGoalWhenNone();
}

void TasksController::setNewDailyTasks() {
    try {
        AppsFlyerController::sendEventFB("TasksController.setNewDailyTasks");
        auto& chain = dailyTasks();
        if (chain.empty() || !chain.front()) {
            engine::Log::Warning("No daily tasks: the daily chain does not restart");
            return;
        }
        // A shorter chain still restarts, with the steps it has.
        if (chain.size() < kChainLength)
            engine::Log::Warning("The daily chain has " + std::to_string(chain.size()) + " steps instead of " +
                                 std::to_string(kChainLength));
        const std::size_t steps = std::min<std::size_t>(chain.size(), kChainLength);
        for (std::size_t i = 0; i < steps; ++i) {
            DailyTask* step = chain[i];
            if (!step || !step->active()) continue;
            step->active(false);
            step->variant(0);
            for (const ItemCount& row : step->itemsCount)
                if (row.item && !row.item->inActiveTask()) checkmarksOff(row.item);
        }
        chain.front()->activate();
        Badge::updateView(BadgeType::All);  // also rebuilds the task list while it is shown
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("setNewDailyTasks: ") + e.what());
    }
}

void TasksController::setNewEpicTask() {
    try {
        AppsFlyerController::sendEventFB("TasksController.setNewEpicTask");
        auto& goals = epicTasks();
        if (goals.empty()) {
            engine::Log::Warning("No epic goals to choose from");
            return;
        }
        EpicTask* goal = goals[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(goals.size())))];
        if (!goal) return;
        EpicTask::instance(goal);
        goal->value(0);
        refreshTaskList();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("setNewEpicTask: ") + e.what());
    }
}
