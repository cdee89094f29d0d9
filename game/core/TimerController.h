#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/core/Timer.h"

// The registry of every timer by title, advanced once a frame by the main scene's component. The
// registry and the container of run-time timers outlive scene loads.
class TimerController : public engine::Behaviour {
public:
    // Set in the scene: the timers placed in it.
    std::vector<engine::Ref<Timer>> timersList;

    // The registered timer of that title, or null.
    static Timer* find(std::string_view title);
    // Registered titles in registration order.
    static std::vector<std::string> titles();
    static std::size_t count();
    // Registers under title; a title already registered is taken over by the new timer.
    static void Register(const std::string& title, Timer* timer);

    // "TimerContainer", made on first use and kept across scene loads; run-time timers live on it.
    static engine::GameObject* Container();

    // A new run-time timer registered under id; it does not start until its init. An id already
    // registered is replaced, and a run-time timer it named goes.
    static Timer* Create(const std::string& id, int duration);
    // The span's total seconds, rounded up to a whole second.
    static Timer* Create(const std::string& id, engine::TimeSpan span);
    // Ends at end (local time).
    static Timer* Create(const std::string& id, engine::DateTime end);
    // Unregisters the timer and destroys it.
    static void Remove(Timer* timer);

    // Where a timer found over at restore waits its one frame: the analytics component when there is one.
    static engine::Behaviour* routineHost();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void forget(const Timer* timer);

    // A destroyed timer's Ref reads null, and such entries are dropped.
    struct Entry {
        std::string title;
        engine::Ref<Timer> timer;
    };
    struct State {
        std::vector<Entry> timers;  // in registration order
        engine::Ref<engine::GameObject> container;
        engine::Ref<TimerController> controller;
    };
    static State& s() { return engine::App::statics<State>(); }
    static void prune();
};
