/*
 * Keeps one list of titled timers in state shared by the static calls and the scene component.
 * Awake fills the list from the scene, Start restores each entry from its stored start, and Update
 * steps the timers by title. Timers can be created or removed without a component, but their
 * countdowns advance only through its Update.
 */
#include "game/core/TimerController.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/SceneManager.h"
#include "engine/device/Clocks.h"
#include "game/core/Debuger.h"
#include "game/services/AnalyticsController.h"

void TimerController::prune() {
    std::erase_if(s().timers, [](const Entry& e) { return !e.timer; });
}

Timer* TimerController::find(std::string_view title) {
    for (auto& e : s().timers)
        if (e.title == title && e.timer) return e.timer.get();
    return nullptr;
}

std::vector<std::string> TimerController::titles() {
    prune();
    std::vector<std::string> out;
    for (auto& e : s().timers) out.push_back(e.title);
    return out;
}

std::size_t TimerController::count() {
    prune();
    return s().timers.size();
}

// Dead entries go first, so a title whose timer was destroyed is appended as new instead of being
// reported as a replacement. A live title keeps its place in the order.
void TimerController::Register(const std::string& title, Timer* timer) {
    if (!timer) return;
    prune();
    auto& list = s().timers;
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.title == title; });
    if (it == list.end()) {
        list.push_back({title, timer});
        return;
    }
    if (it->timer.get() == timer) return;
    Debuger::LogWarning("timer " + title + " was registered already; the new one takes its place");
    Timer* old = it->timer.get();
    it->timer = timer;
    // A replaced run-time timer could never run again.
    if (old && old->gameObject() == s().container.get()) engine::Destroy(old);
}

void TimerController::forget(const Timer* timer) {
    std::erase_if(s().timers, [timer](const Entry& e) { return !e.timer || e.timer.get() == timer; });
}

engine::GameObject* TimerController::Container() {
    auto& c = s().container;
    if (!c) {
        auto* go = engine::GameObject::Create("TimerContainer");
        engine::SceneManager::DontDestroyOnLoad(go);
        c = go;
    }
    return c.get();
}

Timer* TimerController::Create(const std::string& id, int duration) {
    // firstDuration stays 0 here, so init(false) with nothing stored finds the countdown over:
    // with duration 60 the start becomes now - 60 s and the end is now. A full first countdown
    // needs startTimer.
    auto* timer = Container()->AddComponent<Timer>();
    timer->title = id;
    timer->duration = duration;
    Register(id, timer);
    return timer;
}

Timer* TimerController::Create(const std::string& id, engine::TimeSpan span) {
    std::int64_t seconds = span.Ticks() / engine::TimeSpan::TicksPerSecond;
    // Division truncates, so 1.2 s gives 1 with a remainder and becomes 2; -1.5 s stays at -1. The
    // clamp below keeps long spans within int.
    if (span.Ticks() % engine::TimeSpan::TicksPerSecond > 0) ++seconds;
    return Create(id, static_cast<int>(std::clamp<std::int64_t>(seconds, INT_MIN, INT_MAX)));
}

Timer* TimerController::Create(const std::string& id, engine::DateTime end) {
    // The length is measured now, so a start made later ends later by the same delay.
    return Create(id, end - engine::Clocks::Now());
}

void TimerController::Remove(Timer* timer) {
    if (!timer) return;
    // Matched by pointer, so removing a timer already replaced under its title leaves the new one
    // registered.
    forget(timer);
    engine::Destroy(timer);
}

engine::Behaviour* TimerController::routineHost() {
    if (auto* analytics = AnalyticsController::instance(); analytics && analytics->isActiveAndEnabled())
        return analytics;
    // Scenes without analytics (tools, some tests) still end their timers a frame late.
    TimerController* c = s().controller.get();
    // On null, Timer::init tries the timer itself as host, then ends at once.
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

void TimerController::Awake() {
    s().controller = this;
    // A reload of the main scene finds its timers held already.
    if (count() > 4) return;
    for (auto& t : timersList)
        if (t) Register(t->title, t.get());
}

void TimerController::Start() {
    // A copy is walked because init may run end actions immediately, and those may change the
    // registry.
    std::vector<engine::Ref<Timer>> restore;
    for (auto& e : s().timers) restore.push_back(e.timer);
    for (auto& t : restore)
        if (t) t->init(false);
}

void TimerController::Update() {
    // An end action may create, start or remove timers: go by title, and skip a title it removed.
    for (auto& title : titles())
        if (Timer* t = find(title)) t->updateTimer();
}

void TimerController::OnDestroy() {
    // After a reload a newer component may hold the slot, so only the current holder clears it.
    if (s().controller.get() == this) s().controller = nullptr;
}
