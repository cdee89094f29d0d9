#pragma once
#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"

namespace engine {

namespace detail {
class SequenceCore;
}

// A timeline of tweens and callbacks that runs as one tween: made by Tween::Sequence(), filled in the
// same frame (before it first moves), then set up and ended like any tween through its handle. Its
// ease (linear by default) bends the whole timeline. Tweens put in it are set up beforehand; endless
// loops count once there. Callbacks run when the timeline passes them going forward, and at the latest
// when the sequence completes, so Complete never skips one.
//   Tween::Sequence().Append(Tween::Scale(go, 1.5f, 0.3f)).AppendInterval(0.05f)
//       .Append(Tween::Scale(go, 1.1f, 0.2f)).Join(Tween::Move(go, to, 0.2f)).AppendCallback(done);
// Adding after it has started, or a tween that has started or sits in another sequence, is refused
// with a warning.
class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;
    explicit TweenSequence(const std::shared_ptr<detail::SequenceCore>& core);

    // At the end of what is there so far.
    TweenSequence Append(const TweenHandle& tween) const;
    // At the start of the tween added last, to run alongside it.
    TweenSequence Join(const TweenHandle& tween) const;
    // At `seconds` from the sequence's start.
    TweenSequence Insert(float seconds, const TweenHandle& tween) const;
    TweenSequence AppendInterval(float seconds) const;
    TweenSequence AppendCallback(std::function<void()> fn) const;
    TweenSequence InsertCallback(float seconds, std::function<void()> fn) const;

private:
    std::shared_ptr<detail::SequenceCore> building(const char* what) const;
    std::weak_ptr<detail::SequenceCore> seq_;
};

}  // namespace engine
