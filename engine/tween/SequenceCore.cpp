/*
 * Plays a timeline of tweens and callbacks as if it were one tween. Adding an item stretches the
 * duration to cover it, and is refused once the sequence has started or ended. From then on
 * TweenCore calls render with a loop and a progress, render turns them into a time on the
 * timeline, and sweep brings each item to that time. The flags in each item, with pass_, keep
 * callbacks and completions to one run per forward pass.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {
namespace {
// Places come from float seconds and the clock from summed frames: a microsecond either way is "at".
constexpr double kSlack = 1e-6;
}  // namespace

SequenceCore::SequenceCore(bool unscaled) : TweenCore(nullptr, 0, Ease::Linear, unscaled) {}

bool SequenceCore::addTween(const std::shared_ptr<TweenCore>& tween, double at) {
    if (!open() || !tween || tween.get() == this || !tween->active() || tween->started() || tween->nested())
        return false;
    // Written this way round so that NaN becomes 0 as well as a negative time.
    if (!(at >= 0)) at = 0;
    // Must come before totalTime() is read: adopt() cuts an endless tween to one loop, without
    // which the sequence would become endless too.
    tween->adopt();
    Item item;
    item.at = at;
    item.tween = tween;
    items_.push_back(std::move(item));
    lastStart_ = at;
    setDuration(std::max(duration(), at + tween->totalTime()));
    return true;
}

bool SequenceCore::addCallback(std::function<void()> fn, double at) {
    if (!open() || !fn) return false;
    if (!(at >= 0)) at = 0;
    Item item;
    item.at = at;
    item.callback = std::move(fn);
    items_.push_back(std::move(item));
    setDuration(std::max(duration(), at));
    return true;
}

bool SequenceCore::addInterval(double seconds) {
    if (!open()) return false;
    // The gap goes on the end of the timeline. Zero, negative or non-finite seconds add nothing,
    // yet the call still returns true.
    if (seconds > 0 && std::isfinite(seconds)) setDuration(duration() + seconds);
    return true;
}

void SequenceCore::render(std::int64_t loop, double progress) {
    const double length = duration();
    const double t = length > 0 ? length * Easing::Evaluate(ease, static_cast<float>(progress)) : 0;
    // pass_ is -1 before the first render, so there is no earlier pass to finish then.
    if (loop != pass_) {
        if (pass_ >= 0) {
            // finish the pass it leaves, so nothing placed on it is skipped
            if (forwardPass(pass_)) {
                sweep(length, true);
                if (!active()) return;
            }
            if (loopType == LoopType::Restart) {
                for (auto& it : items_)
                    if (it.tween) it.tween->rewound();
            }
        }
        pass_ = loop;
        // A backward pass keeps the flags, so a tween already at its end is not shown again until
        // t drops back into its span.
        if (forwardPass(loop)) newPass();
    }
    sweep(t, forwardPass(loop));
}

void SequenceCore::newPass() {
    for (auto& it : items_) it.reached = false;
}

void SequenceCore::sweep(double t, bool forward) {
    // Tweens not reached yet show their start values, the latest first, so that where two tweens
    // share a value the earlier one wins.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->tween || t + kSlack >= it->at || it->atStart || !it->tween->started()) continue;
        it->atStart = true;
        it->reached = false;
        // Passing the delay puts the tween at local time 0. With a delay of 0.5, show(0, false)
        // would return before rendering.
        it->tween->show(it->tween->delay, false);
        it->tween->rewound();
    }
    for (auto& it : items_) {
        if (t + kSlack < it.at) continue;
        if (it.callback) {
            if (!forward || it.reached) continue;
            it.reached = true;
            auto fn = it.callback;  // the callback may end this sequence
            runCallback(fn, "a sequence callback failed");
            if (!active()) return;
            continue;
        }
        TweenCore& tw = *it.tween;
        // The slack lets t fall just short of it.at; a negative local would count as still
        // waiting.
        double local = std::max(t - it.at, 0.0);
        it.atStart = false;
        if (local + kSlack < tw.totalTime()) {
            it.reached = false;
            tw.show(local, false);
        } else if (!it.reached) {
            it.reached = true;
            if (!tw.show(local, true)) continue;
            if (forward && tw.onComplete) {
                // Copied, not moved, because the next forward pass runs it again.
                auto fn = tw.onComplete;
                runCallback(fn, "a tween's completion callback failed");
                if (!active()) return;
            }
        }
    }
}

void SequenceCore::rewound() {
    pass_ = -1;
    for (auto& it : items_) it.reached = false;
}

void SequenceCore::ended() {
    for (auto& it : items_)
        if (it.tween) it.tween->release();
}

}  // namespace engine::detail
