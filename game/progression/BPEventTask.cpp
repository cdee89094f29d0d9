/*
 * Sets the event background from EventController::isEvent() each time the view is enabled.
 */
#include "game/progression/BPEventTask.h"

#include "game/liveops/EventController.h"

void BPEventTask::OnEnable() {
    if (eventBg) eventBg->SetActive(EventController::isEvent());
}
