#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// A watch on one tween, to set it up and to end it. Setters return the handle so they chain:
//   Tween::Move(go, to, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
// A handle outlives its tween harmlessly: once the tween has ended every call does nothing.
// A tween put in a sequence is set up before it is put there and ended only through the sequence.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    TweenHandle SetEase(Ease ease) const;
    // Seconds before it starts (read its start value, first moves); counted once, not per loop.
    TweenHandle SetDelay(float seconds) const;
    // Passes to run: 1 by default, -1 (any negative) without end; 0 counts as 1.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // true: runs on unscaled time, unaffected by Time.timeScale (a pause menu at time scale 0).
    TweenHandle SetUpdate(bool independentOfTimeScale) const;
    // Runs once when it ends at its end value, by running out or by Complete; never when killed.
    TweenHandle OnComplete(std::function<void()> fn) const;

    // Stops it where it is; with complete it jumps to the end and runs the callback instead.
    void Kill(bool complete = false) const;
    void Complete() const;
    // Still running (or waiting out its delay). A routine waits for a tween with
    //   co_await engine::WaitUntil([h] { return !h.IsActive(); });
    bool IsActive() const;

    std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }

private:
    std::shared_ptr<detail::TweenCore> settable(const char* what) const;
    std::weak_ptr<detail::TweenCore> core_;
};

}  // namespace engine
