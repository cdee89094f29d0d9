#include "game/ui/Badge.h"

#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "game/board/BookCsUI.h"
#include "game/economy/ShopController.h"
#include "game/liveops/AchievementsManager.h"
#include "game/liveops/AchievementsManagerExtensions.h"
#include "game/progression/DailyTask.h"
#include "game/progression/EpicTask.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"

engine::Event<BadgeType>& Badge::Refreshed() { return s().refreshed; }

const std::vector<engine::Ref<Badge>>& Badge::badges() { return s().badges; }

void Badge::Awake() {
    s().badges.emplace_back(this);
    updateView(BadgeType::All);
}

void Badge::updateView(BadgeType badgeType) {
    s().refreshed.Invoke(badgeType);
    const auto snapshot = s().badges;  // a badge made by a listener waits for the next refresh
    for (const auto& ref : snapshot) {
        Badge* badge = ref.get();
        if (!badge || (badgeType != BadgeType::All && badge->type != badgeType)) continue;
        badge->show(count(badge->type));
    }
}

namespace {

// Tasks ready to deliver: the active story tasks, the active daily step and a full epic goal.
int readyTasks() {
    int n = 0;
    for (Task* task : TasksController::activeTasks())
        if (task && task->filled()) ++n;
    if (TasksController::availableDailyTasks())
        for (DailyTask* daily : TasksController::dailyTasks())
            if (daily && daily->filled()) ++n;
    if (TasksController::availableEpicTask())
        if (EpicTask* goal = EpicTask::instance(); goal && goal->filled()) ++n;
    return n;
}

}  // namespace

// The task list rebuilds itself after every refresh request (it listens to Refreshed), so the count
// reads the tasks themselves rather than the list's rows.
int Badge::count(BadgeType type) {
    switch (type) {
        case BadgeType::Tasks:
            return readyTasks();
        case BadgeType::Shop:
            return ShopController::freeItemsLeft();
        case BadgeType::Book:
            return BookCsUI::GetUnGetRewardNum();
        case BadgeType::Achievements:
            // a badge never builds the registry: its kinds subscribe to the task controller, which may
            // not stand yet while the scene is being made
            return Achievements::AchievementsManager::Built()
                       ? Achievements::AchievementsManagerExtensions::GetReadyToClaimCount(
                             Achievements::AchievementsManager::Instance())
                       : 0;
        default:
            return 0;
    }
}

void Badge::show(int value) {
    gameObject()->SetActive(value > 0);
    if (counterText) counterText->text = std::to_string(value);
}
