/*
 * Sets the listed objects' visibility on enabling; the event state is read only then.
 */
#include "game/economy/BPBuyEnergy.h"

#include "game/liveops/EventController.h"

void BPBuyEnergy::OnEnable() {
    const bool inEvent = EventController::isEvent();
    for (auto& go : list)
        if (go) go->SetActive(inEvent);
}
