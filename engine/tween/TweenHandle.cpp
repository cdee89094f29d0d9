/*
 * Each call locks the weak pointer for its own duration, so a handle to an expired tween falls
 * through and returns itself. Delay, loops and ending pass through one gate that turns away ended
 * tweens silently and nested ones with a warning. Ease, time base and callback are written without
 * that gate, so they still reach a tween inside a sequence.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<detail::TweenCore> TweenHandle::settable(const char* what) const {
    auto c = core_.lock();
    if (!c || !c->active()) return nullptr;
    if (c->nested()) {
        // its place in the sequence was fixed when it was put there
        Log::Warning(std::string("a tween in a sequence ignores ") + what);
        return nullptr;
    }
    return c;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto c = core_.lock()) c->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // NaN fails the comparison and infinity the finiteness test, so both become 0, as a negative
    // delay does.
    if (auto c = settable("SetDelay")) c->delay = seconds > 0 && std::isfinite(seconds) ? seconds : 0;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (auto c = settable("SetLoops")) {
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool independentOfTimeScale) const {
    if (auto c = core_.lock()) c->unscaled = independentOfTimeScale;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    if (auto c = core_.lock(); c && c->active()) c->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    auto c = settable(complete ? "Kill(true)" : "Kill");
    if (!c) return;
    if (complete)
        c->complete();
    else
        c->kill();
}

void TweenHandle::Complete() const {
    Kill(true);
}

bool TweenHandle::IsActive() const {
    auto c = core_.lock();
    return c && c->active() && !c->gone();
}

}  // namespace engine
