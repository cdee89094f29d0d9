/*
 * Switches a sale on and off by the clock. Refresh looks for a window holding the present time and
 * waits for its end, or else waits for a later window's start. When the countdown elapses, the
 * timer is removed and Refresh runs again, so the state moves on until no window is left.
 */
#include "game/offers/BlackFriday.h"

#include "engine/device/Clocks.h"
#include "game/core/Timer.h"
#include "game/core/TimerController.h"

bool BlackFriday::Appointment::CanStart(engine::DateTime now) const {
    // the clock reading alone counts: no zone conversion between the bounds and now
    return start_.Ticks() <= now.Ticks() && now.Ticks() < end_.Ticks();
}

BlackFriday& BlackFriday::Instance() {
    auto& st = engine::App::statics<State>();
    if (!st.instance)
        st.instance = std::make_unique<BlackFriday>(std::vector<Appointment>{
            Appointment(engine::DateTime(2021, 11, 22, 0, 0, 0, engine::DateTimeKind::Utc),
                        engine::DateTime(2021, 11, 29, 0, 0, 0, engine::DateTimeKind::Utc))});
    return *st.instance;
}

BlackFriday::BlackFriday(std::vector<Appointment> schedule) : schedule_(std::move(schedule)) {
    Refresh();
}

BlackFriday::~BlackFriday() {
    timerEnd_.reset();
}

Timer* BlackFriday::timer() const {
    // While the sale is off, timer_ may be counting down to the next start, which callers do not
    // get to see.
    return isActive_ ? timer_.get() : nullptr;
}

void BlackFriday::setActive(bool on) {
    if (on == isActive_) return;
    isActive_ = on;
    Activated.Invoke(on);
}

void BlackFriday::Refresh() {
    const engine::DateTime now = engine::Clocks::Now();
    for (const auto& window : schedule_)
        if (window.CanStart(now)) {
            // Activated is raised in here, before Wait makes the new countdown, so listeners
            // cannot read it from timer() yet.
            setActive(true);
            Wait(window.EndDate());
            return;
        }
    setActive(false);
    // The first later window in list order is taken, so the schedule has to be sorted by start.
    for (const auto& window : schedule_)
        if (window.StartDate().Ticks() > now.Ticks()) {
            Wait(window.StartDate());
            return;
        }
}

void BlackFriday::Wait(engine::DateTime date) {
    // the countdown ends at that clock reading of the local clock
    Timer* t =
        TimerController::Create("black_friday", engine::DateTime(date.Ticks(), engine::DateTimeKind::Local));
    if (!t) return;
    timer_ = t;
    timerEnd_ = t->actionEnd.Subscribe([this] { OnTimerElapsed(); });
    t->init(true);
}

void BlackFriday::ClearTimer() {
    // Unsubscribed first, so removing the timer cannot lead back into OnTimerElapsed.
    timerEnd_.reset();
    if (Timer* t = timer_.get()) TimerController::Remove(t);
    timer_ = nullptr;
}

void BlackFriday::OnTimerElapsed() {
    ClearTimer();
    Refresh();
}
