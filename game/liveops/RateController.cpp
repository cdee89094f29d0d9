/*
 * Evaluates when a rating prompt would be due, from completed tasks, session count and stored
 * flags, and opens the store page on rateClick. The condition checks open no window: showPopup
 * writes its result to the log, and the other two keep theirs to themselves.
 */
#include "game/liveops/RateController.h"

#include "engine/device/Application.h"
#include "game/core/Debuger.h"
#include "game/core/SaveController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AnalyticsController.h"

namespace {

int completedStoryTasks() {
    int n = 0;
    for (Task* t : TasksController::tasks())
        if (t && t->completed()) ++n;
    return n;
}
int stored(const char* key) { return engine::App::current().prefs().GetInt(key, 0); }
}  // namespace

RateController* RateController::instance() { return s().instance.get(); }

void RateController::Awake() { s().instance = this; }

void RateController::OnEnable() { checkFirstCondition(); }

void RateController::checkFirstCondition() {
    // read as the prompt would be, and nothing shown
    [[maybe_unused]] const bool due = completedStoryTasks() > 13 && AnalyticsController::SESSIONS_COUNT() > 1;
}

void RateController::OnApplicationFocus(bool hasFocus) {
    [[maybe_unused]] const bool rated = hasFocus && stored("RATE_US_CLICK") == 1;
}

void RateController::showPopup() {
    // Due from 21 completed tasks and 3 sessions on, as long as RATE_US is unset or 0.
    const bool enablePopup =
        completedStoryTasks() > 20 && AnalyticsController::SESSIONS_COUNT() >= 3 && stored("RATE_US") == 0;
    Debuger::Log(std::string("RateController showPopup enablePopup: ") + (enablePopup ? "True" : "False"));
    Debuger::Log(std::string("RateController popupShown: ") + (s().popupShown ? "True" : "False"));
}

void RateController::rateClick() {
    // Stored before the store page opens, because opening it can send the game to the background.
    SaveController::save("RATE_US_CLICK", 1);
    engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
}
