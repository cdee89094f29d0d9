/*
 * Drives a repeating cycle of events and the switch between story and event play. The event
 * timer's end resets the event's progress, picks the next id and starts the delay timer, whose end
 * starts that next event. Entering the event room swaps the board prefix, task list and visible
 * objects, and leaving swaps them back. The current id, the configs and the inside-the-room flag
 * are static state shared by the run, while ids, durations and the board flag are also stored so
 * that a restart can resume.
 */
#include "game/liveops/EventController.h"

#include <algorithm>
#include <string>

#include "engine/assets/DataAssets.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Clocks.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "game/board/Chip.h"
#include "game/board/FieldController.h"
#include "game/board/InventoryController.h"
#include "game/board/ItemsController.h"
#include "game/core/Debuger.h"
#include "game/core/L.h"
#include "game/core/SaveController.h"
#include "game/core/TimeUtils.h"
#include "game/core/Timer.h"
#include "game/economy/Currency.h"
#include "game/offers/GoldenPass.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassPopup.h"
#include "game/offers/GoldenPassReward.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/TutorialController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/SDKManager.h"
#include "game/ui/Badge.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

namespace {
engine::Prefs& prefs() { return engine::App::current().prefs(); }
const char* flag(bool on) { return on ? "True" : "False"; }

constexpr int kDaySeconds = 86400;
constexpr float kSwitchSeconds = 0.45f;
constexpr float kCompleteCoinsAwayY = 500;
constexpr float kCompleteCoinsAwaySeconds = 2;
constexpr float kContinueDelaySeconds = 7;
constexpr float kContinueGrowSeconds = 0.5f;
const char* const kEventField = "EVENT_";

// No event starts before the game's first event week.
bool pastFirstEventDay() {
    // This is 23:59:59 of the named day, so the strict comparison below first passes at the
    // midnight that follows.
    const std::int64_t lastRefusedSecond =
        TimeUtils::GetTimeStampDayStart(engine::DateTime(2022, 1, 30)) + kDaySeconds - 1;
    return TimeUtils::GetTimeStamp() - lastRefusedSecond > 0;
}

int secondsIntoToday() {
    const engine::DateTime now = engine::Clocks::Now();
    return now.Hour() * 3600 + now.Minute() * 60 + now.Second();
}

void setShown(const std::vector<engine::Ref<engine::GameObject>>& list, bool shown) {
    for (const auto& go : list)
        if (go) go->SetActive(shown);
}

void hideIfOpen(const char* name) {
    Popup* popup = UIController::popups().find(name);
    if (popup && popup->gameObject()->activeSelf()) popup->hidePopup();
}

void setProgressMax(int max) {
    RoomUI* room = RoomUI::instance();
    if (room && room->taskProgressSlider) room->taskProgressSlider->setMaxValue(static_cast<float>(max));
}

void dropMissing(std::vector<Task*>& tasks) { std::erase(tasks, nullptr); }

// A chip of the event board, its stored record and its id go together.
void dropEventChips() {
    // A copy is walked, so chips that leave the live list through remove() cannot upset the loop.
    const std::vector<engine::Ref<Chip>> live = ItemsController::chips();
    for (const auto& ref : live)
        if (Chip* chip = ref.get(); chip && chip->id != -1 && chip->fieldName() == kEventField) chip->remove();
    // The second pass works from stored ids, so it also clears records that have no live chip. The
    // ids are copied because removeChipsIds changes the list they come from.
    const std::vector<std::string> ids = ItemsController::chipsIds();
    for (const std::string& id : ids) {
        // The stored field name is the only test of ownership here, so it has to be read before
        // the keys are deleted. Records of other boards are left alone.
        if (id.empty() || prefs().GetString("CHIP_" + id + "_FIELD_NAME", "") != kEventField) continue;
        ItemsController::removeChipsIds(id);
        for (const char* part : {"_ITEM_ID", "_CELL_ID", "_FIELD_NAME"}) prefs().DeleteKey("CHIP_" + id + part);
    }
}
}  // namespace

EventController* EventController::instance() { return s().instance.get(); }
bool EventController::isEvent() { return s().isEvent; }

int EventController::currentEventId() {
    // -1 means the id has not been read yet; after that the cached value answers, so changes must
    // go through setCurrentEventId to keep cache and store in step.
    if (s().currentEventId == -1) s().currentEventId = prefs().GetInt("CURRENT_EVENT_ID", 1);
    return s().currentEventId;
}

void EventController::setCurrentEventId(int id) {
    s().currentEventId = id;
    SaveController::save("CURRENT_EVENT_ID", id);
}

std::vector<EventConfig>& EventController::events() { return s().events; }

EventConfig* EventController::currentEvent() {
    int id = currentEventId();
    auto& list = s().events;
    // The id comes from the store and may not fit the loaded list: with 4 configs, ids 0 and 5
    // both give null, and id 4 gives position 3.
    if (id < 1 || id > static_cast<int>(list.size())) {
        Debuger::LogWarning("EventController: no event config for id " + std::to_string(id) + " (" +
                            std::to_string(list.size()) + " configs)");
        return nullptr;
    }
    // Points into the events vector, so the pointer must not be kept across a change to that list.
    return &list[static_cast<std::size_t>(id - 1)];
}

bool EventController::eventPlayed() {
    // False is a real stored value, so a separate flag records whether the store was read.
    if (!s().eventPlayedLoaded) {
        s().eventPlayed = prefs().GetInt("EVENT_PLAYED", 0) == 1;
        s().eventPlayedLoaded = true;
    }
    return s().eventPlayed;
}

void EventController::setEventPlayed(bool on) {
    s().eventPlayed = on;
    // Marks the value as loaded, or the next eventPlayed() would read the store again over it.
    s().eventPlayedLoaded = true;
    SaveController::save("EVENT_PLAYED", on ? 1 : 0);
}

bool EventController::eventFieldCreated() { return prefs().GetInt("EVENT_FIELD_CREATED", 0) == 1; }
void EventController::setEventFieldCreated(bool on) { SaveController::save("EVENT_FIELD_CREATED", on ? 1 : 0); }

bool EventController::CheckOpen() { return prefs().GetInt("taskTotalNum", 0) >= prefs().GetInt("EventOpenLv", 15); }

int EventController::eventSceneBuildIndex() {
    const EventConfig* event = currentEvent();
    if (!event) return -1;
    const int index = engine::App::current().scenes().buildIndexOf("_Merge/Scenes/" + event->sceneName);
    if (index < 0) Debuger::LogWarning("EventController: no scene \"_Merge/Scenes/" + event->sceneName + "\"");
    return index;
}

int EventController::CalcTimeDuration() {
    const int weekday = TimeUtils::ReturnWeeks(engine::Clocks::Now());
    // Days are counted from Monday as 1. On weekday 3 at 10:00 this gives 691200 - 259200 - 36000
    // = 396000 seconds, or 110 hours, which ends at Monday 00:00.
    return std::max(1, 8 * kDaySeconds - weekday * kDaySeconds - secondsIntoToday());
}

int EventController::CalcTimeDelayDuration() {
    const EventConfig* event = currentEvent();
    const int days = event ? event->daysToStart : 0;
    // With 2 days at 18:00 this gives 172800 - 64800 = 108000 seconds, or 30 hours, which ends at
    // midnight two days on. With 0 days, or no current event, the result would be zero or
    // negative, so it becomes 1.
    return std::max(1, days * kDaySeconds - secondsIntoToday());
}

// ---- the component ----

void EventController::Awake() {
    s().instance = this;
    // A run that was handed its configs keeps them; otherwise they are the data assets.
    if (s().events.empty())
        for (EventConfig* config : engine::DataAssets::LoadAll<EventConfig>("Events/Configs"))
            s().events.push_back(*config);
    if (s().events.empty()) Debuger::LogWarning("EventController: no event configs loaded");

    // The timer callbacks hold a Ref and test it before use, so they do nothing once this
    // component is gone.
    engine::Ref<EventController> self = this;
    if (timer) {
        // Restores the length that startEvent saved, because the length depends on the weekday of
        // the start and cannot be worked out again later.
        timer->duration = prefs().GetInt("EventDuration", kWeekSeconds);
        endSub_ = timer->actionEnd.Subscribe([self] {
            if (self) self->endEvent();
        });
    }
    if (timerDelay) {
        // The same for the delay, whose length setNewEvent saved.
        timerDelay->duration = prefs().GetInt("EventDelayDuration", kWeekSeconds);
        delayEndSub_ = timerDelay->actionEnd.Subscribe([self] {
            if (self) self->endDelayTimer();
        });
    }
}

void EventController::Start() { StartCoroutine(startRoutine()); }

engine::Routine EventController::startRoutine() {
    co_await engine::NextFrame();
    // EventActive is not stored; each run derives it from whether the event timer is ticking one
    // frame after Start.
    EventActive = timer && timer->ticking;
    // a running event shows its title on the button from the first frames of the run
    if (EventActive) showTitle();
}

void EventController::OnDestroy() {
    // Dropping the subscriptions stops the timers from calling into this component.
    endSub_.reset();
    delayEndSub_.reset();
    // Cleared only while it still points here, so a newer controller that has already registered
    // in Awake is not wiped out.
    if (s().instance.get() == this) s().instance = nullptr;
}

void EventController::showTitle() {
    const EventConfig* event = currentEvent();
    if (eventButtonTimerText && event) eventButtonTimerText->text = L::s(event->title);
}

// ---- the calendar ----

void EventController::startFirstEvent() {
    Debuger::Log(std::string("EventController timer.ticking ") + flag(timer && timer->ticking));
    if (!timer) return;
    // Both timers are initialised before the test below, which depends on their ticking and
    // endPending states. The delay timer is left out while an event is ticking.
    timer->init(false);
    if (!timer->ticking && timerDelay) timerDelay->init(false);
    // The first event is the rotation's start only: an event that ended and waits for its end, or a delay
    // that runs or waits for its end, starts the next event itself.
    const bool delayRuns = timerDelay && (timerDelay->ticking || timerDelay->endPending());
    // Id 1 alone does not prove a first start: it is the stored default, but the rotation also
    // wraps back to it. The timer and delay tests tell the two cases apart.
    if (pastFirstEventDay() && CheckOpen() && currentEventId() == 1 && !timer->ticking && !timer->endPending() &&
        !delayRuns) {
        // Read and cleared later by CheckEEventTutorial.
        isShowTodTutorial = true;
        startEvent();
    }
}

void EventController::startEvent() {
    Debuger::Log("startEvent: " + std::to_string(currentEventId()) + " canNewEventStart: " + flag(canNewEventStart));
    if (!canNewEventStart) return;
    EventConfig* event = currentEvent();
    if (event) {
        auto& tasks = event->tasks();
        // This is the config's own cached list, so the nulls are gone for later callers too.
        dropMissing(tasks);
        for (Task* task : tasks)
            if (task->completed()) {
                // Only completed tasks are rewound here, to their starting active state and
                // variant -1; endEvent2 rewinds both lists whatever their state.
                task->active(task->activeStarted);
                task->variant(-1);
            }
    }
    // The new event starts on an empty board.
    dropEventChips();
    if (timer) {
        timer->ticking = false;
        // The duration must be set before startTimer, and saved because Awake restores it in the
        // next run.
        timer->duration = CalcTimeDuration();
        SaveController::save("EventDuration", timer->duration);
        timer->startTimer();
    }
    EventActive = true;
    showTitle();
    AnalyticsController::sendEvent("StartEvent");
    // Makes the next entry lay out a new board instead of restoring the previous event's.
    setEventFieldCreated(false);
    SDKManager::SendActivityQualified();
}

// The end runs as a coroutine whose one wait is its last line, so no frame falls between the reset
// steps.
void EventController::endEvent() { StartCoroutine(endEvent2()); }

engine::Routine EventController::endEvent2() {
    engine::Log::Error("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!endEvent");
    // undo what the pass purchase added
    if (GoldenPassController::isBought()) InventoryController::removeSlots(3);
    Currency::setLastEventEnergyUpdateTime(0);
    // Must follow the slot check above, which reads this flag, and come before refreshMaxEnergy,
    // so that the maximum is refreshed with the pass already gone.
    GoldenPassController::setIsBought(false);
    Currency::refreshMaxEnergy();
    // The event currencies go back through the store (ResetSelfEventData), so its cache, its counters
    // and its listeners hear of it.
    ResetSelfEventData();
    for (ItemType type : {ItemType::EventCoin, ItemType::EventEnergy, ItemType::GoldenStar})
        if (Currency* counter = Currency::currency(type)) counter->updateView();

    // The current event is still the one that ended; this must run before setNewEvent, which moves
    // the id on.
    if (EventConfig* event = currentEvent()) {
        for (auto* list : {&event->tasks(), &event->buildTasks()})
            for (Task* task : *list) {
                // buildTasks() is never passed through dropMissing, so null entries can still be
                // present.
                if (!task) continue;
                task->active(task->activeStarted);
                task->variant(-1);
            }
    }
    for (GoldenPassReward* reward : GoldenPass::rewards_())
        if (reward && reward->claimed()) reward->claimed(false);
    GoldenPassController::setFullBundleClaimed(false);
    GoldenPassPopup::activeLevel(0);

    // A player still inside is taken out before the id changes, so the event room is left while
    // its own event is current.
    if (isEvent()) backToRoomClick();
    // The board held in memory belongs to the ended event; the next entry has to go through
    // initEventField again.
    FieldController::setFieldEventInitialized(false);
    EventActive = false;
    setNewEvent();
    // backToRoomClick already starts this for a player who was inside; this call also covers one
    // who was outside.
    StartCoroutine(fromEventGosActivateCoroutine(false));
    co_await engine::NextFrame();
}

void EventController::ResetSelfEventData() {
    prefs().SetInt("EventLevel", -1);
    prefs().SetInt("EventEnterFirst", 0);
    Currency::ResetInfiniteEnergyTime2();
    Currency::ResetValue(ItemType::EventCoin);
    Currency::ResetValue(ItemType::EventEnergy);
    // The pass goes down first: the store keeps stars untouched while the pass sits at its last level.
    GoldenPassController::setLevel(0);
    Currency::ResetValue(ItemType::GoldenStar);
    // Set once more so that the level ends at 0 whatever the star reset did to it.
    GoldenPassController::setLevel(0);
}

void EventController::setNewEvent() {
    const int level = GoldenPassController::level();
    auto& list = s().events;
    const int count = static_cast<int>(list.size());
    if (count == 0) {
        Debuger::LogWarning("setNewEvent: no event configs");
        return;
    }
    const EventConfig* current = currentEvent();
    // Ids run in a ring: with 4 events, id 2 leads to 2 % 4 + 1 = 3 and id 4 leads to 4 % 4 + 1 =
    // 1.
    const int target = (current ? current->id : currentEventId()) % count + 1;
    const EventConfig* next = nullptr;
    for (const EventConfig& config : list)
        if (config.id == target && config.minPassLevels <= level && level <= config.maxPassLevels) {
            next = &config;
            break;
        }
    // When the target's level range does not fit, or no config has that id, the last id is taken.
    setCurrentEventId(next ? next->id : count);
    Debuger::Log("setNewEvent: " + std::to_string(currentEventId()));
    GoldenPassController::setLevel(0);
    if (timerDelay) {
        // Must follow setCurrentEventId, because the delay is read from the current event's
        // daysToStart, meaning the event about to come.
        timerDelay->duration = CalcTimeDelayDuration();
        SaveController::save("EventDelayDuration", timerDelay->duration);
        timerDelay->startTimer();
    }
    SaveController::save("EventTimer", std::string());
}

void EventController::endDelayTimer() { StartCoroutine(endDelayTimer2()); }

engine::Routine EventController::endDelayTimer2() {
    co_await engine::WaitForSeconds(1);
    Debuger::Log("endDelayTimer");
    // Emptied before the check below, so the delay's record is cleared whether or not an event is
    // started here.
    SaveController::save("EventDelayTimer", std::string());
    // The first start may have met the calendar in that second: the event runs once.
    if (timer && timer->ticking) {
        Debuger::Log("endDelayTimer: event " + std::to_string(currentEventId()) + " runs already");
        co_return;
    }
    startEvent();
}

// ---- entering and leaving ----

void EventController::eventShowRoomClick() {
    // The board and tasks are switched before the scene opens. If the scene is not found the index
    // is -1 and no room opens, though the switch has been made.
    activateEventVars();
    const int index = eventSceneBuildIndex();
    if (RoomController* rooms = RoomController::instance(); rooms && index >= 0) rooms->openRoom(index, 0, true);
    // Counted after activateEventVars has dropped the nulls, so the slider's maximum matches the
    // usable tasks. Build tasks are not included.
    if (EventConfig* event = currentEvent()) setProgressMax(static_cast<int>(event->tasks().size()));
}

void EventController::activateEventVars() {
    FieldController::setFn("");
    // The same prefix by which dropEventChips recognises this board's chips.
    FieldController::setFn2(kEventField);
    // Set before the config check, so the player counts as inside even without a config;
    // deactivateEventVars undoes it.
    s().isEvent = true;
    setShown(toEventGOs, false);
    EventConfig* event = currentEvent();
    if (!event) {
        // Nothing to lay out: the board waits for the next entry rather than mark itself built.
        Debuger::LogWarning("activateEventVars: no current event; the event board is not built");
        return;
    }
    // Two flags decide this. The first entry of an event creates the board and stores that fact;
    // the first entry after a restart only restores it; later entries in the same run skip the
    // block.
    if (!FieldController::fieldEventInitialized()) {
        if (eventFieldCreated()) {
            initEventField(false);
        } else {
            if (event->id == 1) TutorialController::showEventTutorialDialog();
            initEventField(true);
            setEventFieldCreated(true);
        }
        FieldController::setFieldEventInitialized(true);
    }
    auto& tasks = event->tasks();
    dropMissing(tasks);
    // The event's tasks must be in place before updateActiveTasks, or it would work on the story
    // list.
    TasksController::tasks() = tasks;
    TasksController::updateActiveTasks();
    StartCoroutine(fromEventGosActivateCoroutine(true));
    Badge::updateView(BadgeType::All);
}

void EventController::initEventField(bool fieldCreate) {
    const EventConfig* event = currentEvent();
    if (!event) return;
    // fieldCreate is true for a board not laid out yet and false when the stored flag says it
    // already was.
    FieldController::init(event->fieldConfig, fieldCreate);
    GoldenPassController::LoadRewards();
}

void EventController::backToRoomClick() {
    // Comes first because the count below reads TasksController::tasks(), which must be the story
    // list again by then; otherwise event tasks would be compared with the story room.
    deactivateEventVars();
    hideIfOpen("TasksPopup");
    if (RoomController* rooms = RoomController::instance()) rooms->openRoom(-1, 0, false);
    const Room* last = Room::lastOpenedRoom();
    int count = 0;
    for (Task* task : TasksController::tasks())
        if (task && task->room == last) ++count;
    setProgressMax(count);
}

void EventController::deactivateEventVars() {
    FieldController::setFn("");
    FieldController::setFn2("");
    s().isEvent = false;
    // These objects return at once, while the event's own objects go only after the coroutine's
    // wait.
    setShown(toEventGOs, true);
    TasksController::tasks() = TasksController::tasksDefault();
    TasksController::updateActiveTasks();
    StartCoroutine(fromEventGosActivateCoroutine(false));
    Badge::updateView(BadgeType::All);
}

engine::Routine EventController::fromEventGosActivateCoroutine(bool activate) {
    // Real time, so a changed or stopped time scale does not hold up the switch.
    co_await engine::WaitForSecondsRealtime(kSwitchSeconds);
    fromEventGosActivate(activate);
}

void EventController::fromEventGosActivate(bool activate) {
    // The two lists are opposites: entering shows the first and hides the second, leaving does the
    // reverse.
    setShown(fromEventGOs, activate);
    setShown(disableInEventGOs, !activate);
}

// ---- the event's completion ----

void EventController::showEventCompletePopup() {
    Debuger::Log("showEventCompletePopup");
    // Each build piece bought after the last task would otherwise celebrate again: the event is complete
    // once its pieces are all bought too.
    if (EventConfig* event = currentEvent())
        for (Task* build : event->buildTasks())
            if (build && build->active()) {
                // One active piece is enough to hold the celebration back.
                Debuger::Log("showEventCompletePopup: build piece " + build->id + " is still to buy");
                return;
            }
    RoomController* rooms = RoomController::instance();
    if (engine::Animator* animator = rooms ? rooms->cameraRoomAnimator.get() : nullptr) {
        // Enabled before Play, since a disabled animator would not run the clip.
        animator->setEnabled(true);
        animator->Play("Event_1");
    }
    Popup* popup = UIController::popups().find("EventCompletePopup");
    if (engine::GameObject* button = popup ? popup->gameObject()->child("Tween/ContinueButton") : nullptr) {
        // Ends a growth left over from an earlier showing, which would otherwise compete with the
        // new one for the scale.
        engine::Tween::KillAll(button);
        button->transform().localScale = {0, 0, 1};
        // The delay counts from this call, not from the popup's arrival. With the 2 second coin
        // slide first, the button begins to grow about 5 seconds after the popup is shown.
        engine::Tween::Scale(button, 1, kContinueGrowSeconds)
            .SetEase(engine::Ease::InOutElastic)
            .SetDelay(kContinueDelaySeconds);
    }
    if (RoomUI* room = RoomUI::instance()) room->hideButtons();
    // The bought piece's reveal brings the buttons back meanwhile: they go again as the popup comes.
    auto arrive = [] {
        if (RoomUI* room = RoomUI::instance()) room->hideButtons();
        UIController::showPopup("EventCompletePopup");
    };
    // The coin counter's parent panel slides away first and the popup follows when that ends.
    // Without a counter or panel the popup comes at once, so the sequence does not stall.
    engine::GameObject* coins = Currency::counter(ItemType::Coin);
    if (engine::GameObject* panel = coins ? coins->parent() : nullptr)
        engine::Tween::AnchorPosY(panel, kCompleteCoinsAwayY, kCompleteCoinsAwaySeconds).OnComplete(arrive);
    else
        arrive();
}

void EventController::hideEventCompletePopup() {
    Debuger::Log("hideEventCompletePopup");
    // back into the event room, which is where the player still is
    const int index = eventSceneBuildIndex();
    if (RoomController* rooms = RoomController::instance(); rooms && index >= 0) rooms->openRoom(index, 0, true);
}

void EventController::CheckEEventTutorial() {
    if (isShowTodTutorial && eventButtonTimerText) {
        engine::GameObject* button = eventButtonTimerText->gameObject()->parent();
        if (button)
            TutorialController::instantiateHandSeparately(button, button->GetComponent<engine::Button>(), true);
    }
    // Cleared even when no button was found, so the hand is tried once per first start.
    isShowTodTutorial = false;
}
