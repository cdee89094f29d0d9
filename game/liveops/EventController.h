#pragma once
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/liveops/EventConfig.h"

// The timed event's life cycle: which event is current, whether one runs, and whether the player is
// inside its room.
class EventController : public engine::Behaviour {
public:
    static EventController* instance();

    // The player is inside the event room (its board and tasks); not stored, false at start.
    static bool isEvent();
    // The current event's id, from 1; stored "CURRENT_EVENT_ID" (default 1), read once.
    static int currentEventId();
    static void setCurrentEventId(int id);
    // The event configs in load order; the config of id k sits at k - 1.
    static std::vector<EventConfig>& events();
    // The config of the current event, or null (with a warning) when there is none for its id.
    static const EventConfig* currentEvent();
    // An event board merge has happened: stored "EVENT_PLAYED" (0/1), read once.
    static bool eventPlayed();
    static void setEventPlayed(bool on);
    // The stored "EVENT_FIELD_CREATED" (0/1), read on every use: the current event's board is laid out.
    static bool eventFieldCreated();
    static void setEventFieldCreated(bool on);
    // The event feature is unlocked: stored "taskTotalNum" (default 0) >= stored "EventOpenLv" (default 15).
    static bool CheckOpen();

    // A timed event is running.
    bool EventActive = false;
    // Editor-set: when false no event starts.
    bool canNewEventStart = true;

    void Awake() override;
    void OnDestroy() override;

    // Starts the current event.
    void startEvent();
    // The event timer's end action.
    void endEvent();

    // The event life cycle comes with the events' own work; until then no event starts, so these do
    // nothing.
    // Starts the first event once the feature unlocks; asked after every task and when the room shows.
    void startFirstEvent() {}
    // The event's completion popup, once every event task is done.
    void showEventCompletePopup() {}
    // The event's first-visit hint after a room opens.
    void CheckEEventTutorial() {}
    // Enters and leaves the event room from the room screen.
    void eventShowRoomClick() {}
    void backToRoomClick() {}
    // The whole end of an event, done at once; the routine then waits one frame.
    engine::Routine endEvent2();
    // Switches the game to the event room's board, building it on the first entry of the run.
    void activateEventVars();
    // Back to the story board.
    void deactivateEventVars();

private:
    struct State {
        engine::Ref<EventController> instance;
        std::vector<EventConfig> events;
        int currentEventId = -1;  // -1: not read yet
        bool isEvent = false;
        bool eventPlayed = false;
        bool eventPlayedLoaded = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
