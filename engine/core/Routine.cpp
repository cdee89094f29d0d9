/*
 * Runs coroutines as cooperative routines. Each routine has a stack of coroutine frames, innermost
 * last, and an optional wait condition. While a routine runs, currentRoutine() points at its
 * state, and that is how awaited objects find where to store their condition or push a nested
 * routine. RoutineScheduler::start runs a routine to its first wait, and each step then resumes
 * those whose condition holds.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A routine's failure ends that routine only; the frame goes on.
    try {
        // Rethrowing is the way to get at the exception's type and its message.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is destroyed first, as this object is its only owner.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// Returning false lets the awaiting coroutine go on at once; true leaves it suspended until the
// scheduler has finished the child.
bool Routine::await_suspend(std::coroutine_handle<>) {
    auto* state = detail::currentRoutine();
    Handle child = release();
    if (!state) {
        // Awaited outside the scheduler: nothing can resume the caller later, so run it to its first wait.
        Log::Error("a routine was awaited outside a running routine");
        child.resume();
        child.destroy();
        return false;
    }
    // Pushed before it runs, so that a routine the child awaits in turn lands above it. The stack
    // now owns the frame.
    state->stack.push_back(child);
    state->wait = nullptr;
    child.resume();
    if (child.done()) {
        state->stack.pop_back();
        child.destroy();
        return false;  // finished at once: the caller goes on
    }
    return true;
}

namespace detail {
// Null whenever no routine is being resumed.
RoutineState*& currentRoutine() {
    static RoutineState* s = nullptr;
    return s;
}
void setWait(std::function<bool()> wait) {
    if (auto* s = currentRoutine()) s->wait = std::move(wait);
}
RoutineState::~RoutineState() {
    // Innermost first, so a nested frame goes before the one awaiting it.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}
}  // namespace detail

bool RoutineHandle::running() const {
    auto s = s_.lock();
    return s && !s->stopped && !s->stack.empty();
}

void RoutineHandle::stop() {
    // Only marks the routine. Its frames are freed later, when the scheduler drops the state.
    if (auto s = s_.lock()) s->stopped = true;
}

RoutineScheduler::~RoutineScheduler() { states_.clear(); }

RoutineHandle RoutineScheduler::start(Routine r, const Object* owner) {
    if (!r.valid()) return {};
    auto s = std::make_shared<detail::RoutineState>();
    s->id = ++nextId_;
    s->hasOwner = owner != nullptr;
    // Holding the handle rather than the pointer lets step notice that the owner has died.
    if (owner) s->owner = owner->handle();
    s->stack.push_back(r.release());
    states_.push_back(s);
    resume(*s);  // runs up to its first wait now, as the engine does
    return RoutineHandle(s);
}

void RoutineScheduler::resume(detail::RoutineState& s) {
    auto*& cur = detail::currentRoutine();
    // A routine may start another, which resumes inside this call; the outer one must be current
    // again afterwards.
    auto* saved = cur;
    cur = &s;
    s.running = true;
    while (!s.stack.empty() && !s.stopped) {
        auto h = s.stack.back();
        // The old condition has been met; left in place, it would hold back a routine that
        // suspends without setting a new one.
        s.wait = nullptr;
        std::size_t depth = s.stack.size();
        h.resume();
        // If a routine at depth 1 awaits a child that has to wait, the stack is now 2 deep. The
        // child must finish before the caller is resumed.
        if (s.stack.size() > depth) break;  // it started a nested routine that is now waiting
        if (!h.done()) break;               // waiting
        s.stack.pop_back();
        h.destroy();
        // the caller goes on at once
    }
    s.running = false;
    cur = saved;
}

void RoutineScheduler::step() {
    // Routines started during the loop are added to states_, which could invalidate its iterators.
    // They have already run to their first wait and are stepped from the next call on.
    auto snapshot = states_;
    for (auto& s : snapshot) {
        if (s->stopped || s->stack.empty()) continue;
        if (s->hasOwner && (!s->owner || !s->owner->ptr)) {
            s->stopped = true;
            continue;
        }
        // Without a condition the routine simply goes on at this step.
        if (s->wait && !s->wait()) continue;
        resume(*s);
    }
    // A state still marked running is kept even when stopped, because its coroutine is in the
    // middle of executing.
    states_.erase(std::remove_if(states_.begin(), states_.end(),
                                 [](auto& s) { return !s->running && (s->stopped || s->stack.empty()); }),
                  states_.end());
}

void RoutineScheduler::stopAllOf(const Object* owner) {
    if (!owner) return;
    for (auto& s : states_)
        if (s->hasOwner && s->owner == owner->handle()) s->stopped = true;
}

void RoutineScheduler::stopAll() {
    for (auto& s : states_) s->stopped = true;
}

std::size_t RoutineScheduler::count() const {
    // Stopped routines may still sit in the list until the next step, so they are filtered out
    // here.
    return std::count_if(states_.begin(), states_.end(), [](auto& s) { return !s->stopped && !s->stack.empty(); });
}

void WaitForSeconds::await_suspend(std::coroutine_handle<>) const {
    int frame = Time::frameCount();
    double until = Time::timeAsDouble() + seconds;
    // The frame test makes even a zero wait last until a later frame. Started in frame 10 at time
    // 2.0 with 0.5 seconds, it ends at the first step from frame 11 on where the time is at least
    // 2.5.
    detail::setWait([frame, until] { return Time::frameCount() > frame && Time::timeAsDouble() >= until; });
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<>) const {
    int frame = Time::frameCount();
    double until = Time::realtimeSinceStartupAsDouble() + seconds;
    detail::setWait(
        [frame, until] { return Time::frameCount() > frame && Time::realtimeSinceStartupAsDouble() >= until; });
}

void NextFrame::await_suspend(std::coroutine_handle<>) const {
    int frame = Time::frameCount();
    detail::setWait([frame] { return Time::frameCount() > frame; });
}

void WaitUntil::await_suspend(std::coroutine_handle<>) {
    int frame = Time::frameCount();
    // The predicate is not called in the frame where the wait began. An empty one ends the wait in
    // the next frame, here and in WaitWhile. It is moved out, so the awaited object serves one
    // wait only.
    detail::setWait([frame, p = std::move(pred)] { return Time::frameCount() > frame && (!p || p()); });
}

void WaitWhile::await_suspend(std::coroutine_handle<>) {
    int frame = Time::frameCount();
    detail::setWait([frame, p = std::move(pred)] { return Time::frameCount() > frame && !(p && p()); });
}

}  // namespace engine
