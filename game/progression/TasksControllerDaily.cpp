#include "game/progression/TasksController.h"

// The unlocking of the daily chain and the epic goal.

void TasksController::checkAvailableDailyTasks(bool onStart) { (void)onStart; }
void TasksController::checkAvailableEpicTask(bool onStart) { (void)onStart; }
void TasksController::setNewDailyTasks() {}
void TasksController::setNewEpicTask() {}
