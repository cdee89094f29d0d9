#pragma once
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/liveops/EventConfig.h"

namespace engine {
class Text;
}
class Timer;

// The timed event's life cycle: one event at a time runs from its start until the next Monday 00:00,
// then a delay of whole days leads to the next event of the rotation. The player enters and leaves the
// event room from the room screen; inside it the board, the task lists and the counters are the event's.
class EventController : public engine::Behaviour {
public:
    // An event lasts at most a week; the stored lengths default to it.
    static constexpr int kWeekSeconds = 604800;

    static EventController* instance();

    // The player is inside the event room (its board and tasks); not stored, false at start.
    static bool isEvent();
    // The current event's id, from 1; stored "CURRENT_EVENT_ID" (default 1), read once.
    static int currentEventId();
    static void setCurrentEventId(int id);
    // The event configs in load order; the config of id k sits at k - 1.
    static std::vector<EventConfig>& events();
    // The config of the current event, or null (with a warning) when there is none for its id.
    static EventConfig* currentEvent();
    // An event board merge has happened: stored "EVENT_PLAYED" (0/1), read once.
    static bool eventPlayed();
    static void setEventPlayed(bool on);
    // The stored "EVENT_FIELD_CREATED" (0/1), read on every use: the current event's board is laid out.
    static bool eventFieldCreated();
    static void setEventFieldCreated(bool on);
    // The event feature is unlocked: stored "taskTotalNum" (default 0) >= stored "EventOpenLv" (default 15).
    static bool CheckOpen();
    // The build index of the current event's room scene ("_Merge/Scenes/" + its scene name); -1 when
    // there is no current event or no such scene.
    static int eventSceneBuildIndex();

    // Seconds from now (local) to the next Monday 00:00, at least 1.
    static int CalcTimeDuration();
    // Seconds from now (local) to 00:00 of the day the current event's days to start lead to, at least 1.
    static int CalcTimeDelayDuration();

    // Set in the scene: the event countdown (title "Event") and the delay countdown ("EventDelay"), both
    // idle while nothing is stored; the event button's label, whose parent is the event button; what
    // hides on entering the event room, what shows 0.45 s after entering and what hides then.
    engine::Ref<Timer> timer;
    engine::Ref<Timer> timerDelay;
    engine::Ref<engine::Text> eventButtonTimerText;
    std::vector<engine::Ref<engine::GameObject>> toEventGOs;
    std::vector<engine::Ref<engine::GameObject>> fromEventGOs;
    std::vector<engine::Ref<engine::GameObject>> disableInEventGOs;
    // Editor-set: when false no event starts.
    bool canNewEventStart = true;

    // A timed event is running.
    bool EventActive = false;
    // The first event has just started: the hand goes on the event button once.
    bool isShowTodTutorial = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts the first event once the feature unlocks; asked after every task and when the room shows.
    void startFirstEvent();
    // Starts the current event; also the end of the delay.
    void startEvent();
    // The event timer's end action: the whole end at once.
    void endEvent();
    // The delay timer's end action: the next event starts a second later.
    void endDelayTimer();
    // Chooses the next event of the rotation and starts the delay before it.
    void setNewEvent();
    // The reset of the ended event's own currencies and pass.
    void ResetSelfEventData();

    // Enters the event room: its board, its tasks, its scene.
    void eventShowRoomClick();
    // Switches the game to the event room's board and tasks, building the board on the first entry of the
    // run, without opening its scene.
    void activateEventVars();
    // Leaves the event room for the last story room.
    void backToRoomClick();
    // Back to the story board and tasks.
    void deactivateEventVars();

    // The event-complete sequence once every task and build piece of the event is done.
    static void showEventCompletePopup();
    // The popup's way on: the event room again.
    void hideEventCompletePopup();
    // The first event's hand on the event button, when the room-complete popup goes on.
    void CheckEEventTutorial();

    // For scene actions.
    void toEventGosActivate(bool activate) { EventActive = activate; }
    void fromEventGosActivate(bool activate);

private:
    engine::Routine startRoutine();
    engine::Routine endEvent2();
    engine::Routine endDelayTimer2();
    engine::Routine fromEventGosActivateCoroutine(bool activate);
    void initEventField(bool fieldCreate);
    void showTitle();

    engine::Subscription endSub_, delayEndSub_;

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
