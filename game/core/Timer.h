#pragma once
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

// A named countdown whose start is stored, so it keeps running while the game is closed. When it runs
// out it calls its end actions once. Scene timers are listed in the main scene's TimerController;
// run-time ones are made with TimerController::Create.
class Timer : public engine::Behaviour {
public:
    // Set in the scene, or by the creator of a run-time timer.
    std::string title;      // stored under title + "Timer"
    int firstDuration = 0;  // seconds of the first countdown when the timer starts by itself
    int duration = 0;       // seconds of every countdown
    bool onlyDate = false;  // a restart counts from today's 00:00
    bool startOnInit = true;
    // Called when the countdown runs out. A creator keeps the subscription of its own action and drops
    // it to take the action back.
    engine::Event<> actionEnd;
    std::vector<engine::Ref<engine::GameObject>> activeGOs;    // shown while the timer is not running
    std::vector<engine::Ref<engine::GameObject>> inactiveGOs;  // shown while it runs
    engine::Ref<engine::Button> button;                        // enabled only while not running
    engine::Ref<engine::Text> timerText;                       // both texts show the remaining time
    engine::Ref<engine::Text> timerAdditionalText;
    std::string timerAdditionalStr;  // put before the remaining time in those texts

    // Run-time state.
    engine::DateTime start;  // local start of the current countdown
    engine::TimeSpan timer;  // remaining time, refreshed every frame while running
    bool ticking = false;

    std::string storedKey() const { return title + "Timer"; }

    // Starts (set) or restores (!set) the countdown. A countdown found over ends a frame later, once:
    // restoring it again meanwhile schedules no second end, and a new start cancels the waiting one.
    void init(bool set);
    void startTimer() { init(true); }
    // The per-frame step, driven by TimerController.
    void updateTimer();
    void stop() {}
    // A countdown found over at a restore waits its frame to end.
    bool endPending() const { return endPending_; }

    // The remaining time as the timer shows it: "1d 3h ", "2h 5m", "5m 7s", " 7s".
    std::string timeText() const;
    static std::string timeText(engine::TimeSpan remaining);
    // What the timer's texts show: the prefix, then the remaining time.
    std::string shownText() const { return timerAdditionalStr + timeText(); }

    void Update() override;

private:
    void runEndActions();
    static engine::Routine endNextFrame(engine::Ref<Timer> timer, int countdown);
    engine::DateTime end() const { return start.AddSeconds(duration); }

    int countdown_ = 0;  // one number per start or restore that may end
    bool endPending_ = false;
};
