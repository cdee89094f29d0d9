#include "game/liveops/EventController.h"

#include <string>

#include "engine/core/Log.h"
#include "game/board/FieldController.h"
#include "game/board/InventoryController.h"
#include "game/board/ItemsController.h"
#include "game/core/Debuger.h"
#include "game/core/SaveController.h"
#include "game/economy/Currency.h"
#include "game/offers/GoldenPassController.h"
#include "game/services/AnalyticsController.h"

namespace {
engine::Prefs& prefs() { return engine::App::current().prefs(); }
const char* flag(bool on) { return on ? "True" : "False"; }
}  // namespace

EventController* EventController::instance() { return s().instance.get(); }
bool EventController::isEvent() { return s().isEvent; }

int EventController::currentEventId() {
    if (s().currentEventId == -1) s().currentEventId = prefs().GetInt("CURRENT_EVENT_ID", 1);
    return s().currentEventId;
}

void EventController::setCurrentEventId(int id) {
    s().currentEventId = id;
    SaveController::save("CURRENT_EVENT_ID", id);
}

std::vector<EventConfig>& EventController::events() { return s().events; }

const EventConfig* EventController::currentEvent() {
    int id = currentEventId();
    auto& list = s().events;
    if (id < 1 || id > static_cast<int>(list.size())) {
        Debuger::LogWarning("EventController: no event config for id " + std::to_string(id) + " (" +
                            std::to_string(list.size()) + " configs)");
        return nullptr;
    }
    return &list[static_cast<std::size_t>(id - 1)];
}

bool EventController::eventPlayed() {
    if (!s().eventPlayedLoaded) {
        s().eventPlayed = prefs().GetInt("EVENT_PLAYED", 0) == 1;
        s().eventPlayedLoaded = true;
    }
    return s().eventPlayed;
}

void EventController::setEventPlayed(bool on) {
    s().eventPlayed = on;
    s().eventPlayedLoaded = true;
    SaveController::save("EVENT_PLAYED", on ? 1 : 0);
}

bool EventController::eventFieldCreated() { return prefs().GetInt("EVENT_FIELD_CREATED", 0) == 1; }
void EventController::setEventFieldCreated(bool on) { SaveController::save("EVENT_FIELD_CREATED", on ? 1 : 0); }

bool EventController::CheckOpen() { return prefs().GetInt("taskTotalNum", 0) >= prefs().GetInt("EventOpenLv", 15); }

void EventController::Awake() {
    s().instance = this;
    // The configs are data assets of "Events/Configs"; whatever the list holds is kept.
    if (s().events.empty()) Debuger::LogWarning("EventController: no event configs loaded");
}

void EventController::OnDestroy() {
    if (s().instance.get() == this) s().instance = nullptr;
}

void EventController::startEvent() {
    Debuger::Log("startEvent: " + std::to_string(currentEventId()) + " canNewEventStart: " + flag(canNewEventStart));
    if (!canNewEventStart) return;
    // The new event starts on an empty board: its chips of the last event go.
    auto ids = ItemsController::chipsIds();
    for (auto& id : ids)
        if (!id.empty() && prefs().GetString("CHIP_" + id + "_FIELD_NAME", "") == "EVENT_")
            ItemsController::removeChipsIds(id);
    EventActive = true;
    AnalyticsController::sendEvent("StartEvent");
    setEventFieldCreated(false);
}

void EventController::endEvent() { StartCoroutine(endEvent2()); }

engine::Routine EventController::endEvent2() {
    engine::Log::Error("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!endEvent");
    // undo what the pass purchase added
    if (GoldenPassController::isBought()) {
        InventoryController::removeSlots(3);
    }
    Currency::setLastEventEnergyUpdateTime(0);
    GoldenPassController::setIsBought(false);
    Currency::refreshMaxEnergy();
    SaveController::save("CURRENCY_GoldenStar", 0);
    SaveController::save("CURRENCY_EventCoin", 0);
    SaveController::save("CURRENCY_EventEnergy", 100);
    if (isEvent()) deactivateEventVars();
    FieldController::setFieldEventInitialized(false);
    EventActive = false;
    co_await engine::NextFrame();
}

void EventController::activateEventVars() {
    FieldController::setFn("");
    FieldController::setFn2("EVENT_");
    s().isEvent = true;
    if (FieldController::fieldEventInitialized()) return;
    const EventConfig* event = currentEvent();
    if (!event) {
        // Nothing to lay out: the board waits for the next entry rather than mark itself built.
        Debuger::LogWarning("activateEventVars: no current event; the event board is not built");
        return;
    }
    if (eventFieldCreated()) {
        FieldController::init(event->fieldConfig.get(), false);
    } else {
        FieldController::init(event->fieldConfig.get(), true);
        setEventFieldCreated(true);
    }
    FieldController::setFieldEventInitialized(true);
}

void EventController::deactivateEventVars() {
    FieldController::setFn("");
    FieldController::setFn2("");
    s().isEvent = false;
}
