#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A routine that waits across frames, written as a C++20 coroutine:
//
//   engine::Routine Foo::blink() {
//       co_await engine::WaitForSeconds(0.5f);
//       co_await engine::NextFrame();
//       co_await otherRoutine();        // runs the other routine to its end first
//   }
//
// Started with Behaviour::StartCoroutine, it runs at once up to its first wait, then goes on in the
// routine step of later frames, and stops with its owner.
class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        auto h = h_;
        h_ = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // co_await on a routine runs it nested, resuming the caller once it has finished.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(std::coroutine_handle<> caller);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

namespace detail {
struct RoutineState {
    std::uint64_t id = 0;
    std::vector<Routine::Handle> stack;  // innermost last
    std::function<bool()> wait;          // resume when it says true; empty: resume next step
    std::shared_ptr<Handle> owner;  // null for a routine with no owner
    bool hasOwner = false;
    bool stopped = false;
    bool running = false;
    ~RoutineState();
};
// The state being resumed right now; waits record their condition in it.
RoutineState*& currentRoutine();
void setWait(std::function<bool()> wait);
}  // namespace detail

// Names one started routine, to stop it later.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : s_(std::move(s)) {}
    bool running() const;
    void stop();
    explicit operator bool() const { return running(); }

private:
    std::weak_ptr<detail::RoutineState> s_;
};

// Runs every started routine once per frame, in start order.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle start(Routine r, const Object* owner);
    void step();
    void stopAllOf(const Object* owner);
    void stopAll();
    std::size_t count() const;

private:
    void resume(detail::RoutineState& s);
    std::vector<std::shared_ptr<detail::RoutineState>> states_;
    std::uint64_t nextId_ = 0;
};

// Waits on scaled game time.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Waits on real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const noexcept {}
};

}  // namespace engine
