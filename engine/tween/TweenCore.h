#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

// What a looping tween does at the end of each pass.
enum class LoopType {
    Restart,  // jumps back to the start value
    Yoyo,     // runs back to the start, then forward again
};

namespace detail {

// One running tween: its timing (delay, duration, loops), its ease, its completion callback and the
// object that keeps it alive. Subclasses say what a moment of the tween looks like. Owned by the
// TweenManager (or by the sequence it was put in); handles only watch it.
class TweenCore {
public:
    TweenCore(const Object* target, double duration, Ease ease, bool unscaled);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    Ease ease;
    double delay = 0;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    bool unscaled;
    std::function<void()> onComplete;

    bool active() const { return active_; }
    bool completed() const { return completed_; }
    bool started() const { return started_; }
    bool nested() const { return nested_; }
    double duration() const { return duration_; }
    // The target, or null when it has none or it is gone.
    const Object* target() const { return target_.object(); }
    // The target was destroyed (or the tween's own code failed): nothing more may be shown.
    bool gone() const { return broken_ || (hasTarget_ && !target_.object()); }
    // From the start to the end of the last loop, delay included; infinite for endless loops.
    double totalTime() const;

    // A top-level tween: moves on by dt seconds; at the end it shows the end value and runs the
    // completion callback. A tween whose target is gone just stops.
    void advance(double dt);
    // Jumps to the end value and runs the completion callback (nothing when it has already ended).
    void complete();
    // Stops where it is, without the callback.
    void kill() { stop(); }

    // Shows the moment t seconds after its start (delay included), loops folded in; toEnd shows the
    // end. False when nothing could be shown because the target is gone.
    bool show(double t, bool toEnd);
    // A sequence takes the tween over: the manager no longer drives it, and endless loops count once.
    void adopt();
    // The sequence that held it has ended.
    void release() { stop(); }
    // A sequence has put it back before its start for another pass.
    virtual void rewound() {}

protected:
    // Called once, when the tween first shows a moment: start values are read here.
    virtual void begin() {}
    // progress runs 0 to 1 along the current pass, already turned round on a yoyo's backward pass.
    virtual void render(std::int64_t loop, double progress) = 0;
    // It has ended, one way or another.
    virtual void ended() {}
    void setDuration(double d) { duration_ = d; }

private:
    void finish();
    void stop();

    RefBase target_;
    bool hasTarget_;
    double duration_;
    double elapsed_ = 0;
    bool active_ = true;
    bool started_ = false;
    bool completed_ = false;
    bool nested_ = false;
    bool ending_ = false;
    bool broken_ = false;
};

// Runs a callback of the game's code; an exception is logged and goes no further.
void runCallback(const std::function<void()>& fn, const char* what);

}  // namespace detail
}  // namespace engine
