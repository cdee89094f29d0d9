#include "game/core/Timer.h"

#include <exception>

#include "engine/core/App.h"
#include "engine/device/Clocks.h"
#include "game/core/Debuger.h"
#include "game/core/L.h"
#include "game/core/SaveController.h"
#include "game/core/TimerController.h"

namespace {
const engine::DateTime kLargestDate = engine::DateTime::MaxValue.Date();
}  // namespace

void Timer::init(bool set) {
    if (destroyPending()) return;
    auto& prefs = engine::App::current().prefs();
    const std::string stored = prefs.GetString(storedKey(), "");
    // Restored twice before its frame came (the scene's restore and a caller's): it ends once.
    if (!set && endPending_) return;
    ++countdown_;
    endPending_ = false;
    ticking = true;
    const engine::DateTime now = engine::Clocks::Now();

    if (set) {
        start = onlyDate ? now.Date() : now;
        SaveController::save(storedKey(), start.ToString());
    } else if (stored.empty() || !engine::DateTime::TryParse(stored, start)) {
        // Read leniently (older saves may hold another form); what still does not read starts over
        // as on a first run, and only this timer does.
        if (!stored.empty())
            Debuger::LogWarning("timer " + title + ": the stored start \"" + stored +
                                "\" is not a date; the timer starts over");
        start = startOnInit ? now.AddSeconds(firstDuration - duration) : engine::DateTime::MaxValue;
        SaveController::save(storedKey(), start.ToString());
    }

    if (start.Date() == kLargestDate) {
        ticking = false;  // waits for startTimer
        return;
    }
    if ((end() - now).TotalSeconds() < 1.0) {
        ticking = false;
        endPending_ = true;
        // Already over (often while the game was closed): the end actions run a frame later.
        engine::Behaviour* host = TimerController::routineHost();
        if (!(host && host->StartCoroutine(endNextFrame(this, countdown_))) &&
            !StartCoroutine(endNextFrame(this, countdown_))) {
            Debuger::LogWarning("timer " + title + ": nothing active to wait a frame on; ending now");
            endPending_ = false;
            runEndActions();
        }
    }
}

engine::Routine Timer::endNextFrame(engine::Ref<Timer> timer, int countdown) {
    co_await engine::NextFrame();
    // a start in between began another countdown, which this end is not for
    if (!timer || timer->countdown_ != countdown || !timer->endPending_) co_return;
    timer->endPending_ = false;
    timer->runEndActions();
}

void Timer::updateTimer() {
    if (!ticking) return;
    timer = end() - engine::Clocks::Now();
    if (timer.TotalSeconds() < 1.0) {
        ticking = false;
        runEndActions();
    }
}

void Timer::runEndActions() {
    try {
        actionEnd.Invoke();
    } catch (const std::exception& e) {
        Debuger::LogError("timer " + title + ": an end action failed: " + e.what());
    } catch (...) {
        Debuger::LogError("timer " + title + ": an end action failed");
    }
}

std::string Timer::timeText() const {
    return timeText(timer);
}

std::string Timer::timeText(engine::TimeSpan t) {
    std::string out;
    if (t.Days() > 0) out += std::to_string(t.Days()) + L::s("d") + " ";
    if (t.Hours() > 0) out += std::to_string(t.Hours()) + L::s("h") + " ";
    if (t.Days() == 0 && t.Minutes() > 0) out += std::to_string(t.Minutes()) + L::s("m");
    if (t.Hours() == 0) out += " " + std::to_string(t.Seconds()) + L::s("s");
    return out;
}

void Timer::Update() {
    const bool idle = !ticking;
    for (auto* text : {timerText.get(), timerAdditionalText.get()})
        if (text && text->gameObject()->activeInHierarchy()) text->text = shownText();
    auto apply = [](std::vector<engine::Ref<engine::GameObject>>& list, bool shown) {
        if (list.empty() || !list.front() || list.front()->activeSelf() == shown) return;
        for (auto& go : list)
            if (go) go->SetActive(shown);
    };
    apply(activeGOs, idle);
    apply(inactiveGOs, !idle);
    if (button) button->setEnabled(idle);
}
