/*
 * Fills a sequence with tweens and callbacks while it is still open. Each call first obtains the
 * core through building, then settles a start time and hands the item over, so the calls differ
 * mainly in where that time comes from. The weak pointer kept here has the sequence's own type,
 * beside the plain tween pointer in the base class.
 */
#include "engine/tween/TweenSequence.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace engine {

TweenSequence::TweenSequence(const std::shared_ptr<detail::SequenceCore>& core)
    : TweenHandle(core), seq_(core) {}

std::shared_ptr<detail::SequenceCore> TweenSequence::building(const char* what) const {
    auto s = seq_.lock();
    if (s && s->open()) return s;
    // An ended or expired sequence is turned away without a word; only one still active but no
    // longer open warns.
    if (s && s->active()) Log::Warning(std::string("a sequence that has started ignores ") + what);
    return nullptr;
}

namespace {
void place(const std::shared_ptr<detail::SequenceCore>& s, const TweenHandle& tween, double at,
           const char* what) {
    if (!s) return;
    if (!s->addTween(tween.core(), at))
        Log::Warning(std::string("a sequence refused ") + what +
                     ": the tween has ended, started or sits in a sequence already");
}
}  // namespace

TweenSequence TweenSequence::Append(const TweenHandle& tween) const {
    auto s = building("Append");
    // The length so far is the start time: at a duration of 0.3 the tween is placed at 0.3.
    if (s) place(s, tween, s->duration(), "Append");
    return *this;
}

TweenSequence TweenSequence::Join(const TweenHandle& tween) const {
    auto s = building("Join");
    if (s) place(s, tween, s->lastStart(), "Join");
    return *this;
}

TweenSequence TweenSequence::Insert(float seconds, const TweenHandle& tween) const {
    auto s = building("Insert");
    if (s) place(s, tween, seconds, "Insert");
    return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
    if (auto s = building("AppendInterval")) s->addInterval(seconds);
    return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> fn) const {
    if (auto s = building("AppendCallback")) s->addCallback(std::move(fn), s->duration());
    return *this;
}

TweenSequence TweenSequence::InsertCallback(float seconds, std::function<void()> fn) const {
    if (auto s = building("InsertCallback")) s->addCallback(std::move(fn), seconds);
    return *this;
}

}  // namespace engine
