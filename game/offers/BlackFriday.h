#pragma once
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"

class Timer;

// The schedule of the sale: its time windows, whether one runs now, and the countdown to the next
// switch. Windows are plain clock readings of the device's local clock, whatever its zone.
class BlackFriday {
public:
    class Appointment {
    public:
        Appointment(engine::DateTime startDate, engine::DateTime endDate)
            : start_(startDate), end_(endDate) {}
        engine::DateTime StartDate() const { return start_; }
        engine::DateTime EndDate() const { return end_; }
        // start <= now < end
        bool CanStart(engine::DateTime now) const;

    private:
        engine::DateTime start_;
        engine::DateTime end_;
    };

    // The shared sale of this run, made on first use with the built-in window (2021-11-22 00:00 up to
    // 2021-11-29 00:00).
    static BlackFriday& Instance();

    explicit BlackFriday(std::vector<Appointment> schedule);
    ~BlackFriday();
    BlackFriday(const BlackFriday&) = delete;
    BlackFriday& operator=(const BlackFriday&) = delete;

    bool IsActive() const { return isActive_; }
    // Raised with the new state whenever the sale switches on or off.
    engine::Event<bool> Activated;
    // The countdown to the end while the sale runs; null while it is off.
    Timer* timer() const;

    // Works the state out again from the clock and waits for the next switch.
    void Refresh();

private:
    void setActive(bool on);
    void Wait(engine::DateTime date);
    void ClearTimer();
    void OnTimerElapsed();

    std::vector<Appointment> schedule_;
    engine::Ref<Timer> timer_;
    engine::Subscription timerEnd_;
    bool isActive_ = false;

    struct State {
        std::unique_ptr<BlackFriday> instance;
    };
};
