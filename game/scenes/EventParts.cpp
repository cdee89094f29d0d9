/*
 * Gives the event controller two idle timers of its own and registers both with the timer
 * controller, then looks up the room screen and hands over its texts and buttons. The lookup goes
 * through the UI controller's screen list, so the screens must be built before this runs.
 */
#include "game/scenes/EventParts.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "game/core/Timer.h"
#include "game/core/TimerController.h"
#include "game/liveops/EventController.h"
#include "game/progression/RoomUI.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

using engine::GameObject;

namespace {
// Idle until started: a first run has no event and no delay.
Timer* countdown(GameObject* parent, const char* name, const char* title) {
    auto* timer = GameObject::Create(name, parent)->AddComponent<Timer>();
    timer->title = title;
    timer->startOnInit = false;
    return timer;
}

// An unset button gives a null entry instead of being left out, so code that walks these lists has
// to test each entry, as the loop over fromEventGOs does.
GameObject* objectOf(const engine::Ref<engine::Button>& button) {
    return button ? button->gameObject() : nullptr;
}
}  // namespace

void buildEventParts(EventController* events, TimerController* timers, UIController* ui) {
    events->timer = countdown(events->gameObject(), "EventTimer", "Event");
    events->timerDelay = countdown(events->gameObject(), "EventDelayTimer", "EventDelay");
    timers->timersList.emplace_back(events->timer.get());
    timers->timersList.emplace_back(events->timerDelay.get());

    RoomUI* room = nullptr;
    for (const auto& screen : ui->screensList)
        if (screen && screen->gameObject()->name() == "RoomUI") room = screen->GetComponent<RoomUI>();
    // Without a room screen the timers are already made and registered; only the texts and the
    // lists of objects to switch stay unset.
    if (!room) return;
    if (room->eventText1) events->eventButtonTimerText = room->eventText1->GetComponent<engine::Text>();
    // The running countdown writes straight into this text. The argument true lets the search find
    // the text even while it is inactive.
    if (room->eventText2) events->timer->timerText = room->eventText2->GetComponentInChildren<engine::Text>(true);

    events->toEventGOs = {objectOf(room->_eventButton)};
    // the way home and the event's golden pass belong to the event room
    events->fromEventGOs = {objectOf(room->_roomButton), objectOf(room->_goldenStarsButton)};
    for (auto& go : events->fromEventGOs)
        if (go) go->SetActive(false);
    GameObject* rooms = room->_bottomButtons ? room->_bottomButtons->child("RoomsButton") : nullptr;
    events->disableInEventGOs = {objectOf(room->_bookButton), objectOf(room->_AchieveButton),
                                 objectOf(room->_GashaponBtn), rooms};
}
