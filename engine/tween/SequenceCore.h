#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// A timeline of tweens and callbacks placed at fixed times; it runs as one tween (delay, loops, ease,
// completion) and drives the tweens put in it, which the manager then leaves alone.
class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(bool unscaled);

    // Only while it has not started; false (and nothing changes) otherwise or for a tween that is
    // running, ended, already in a sequence, or this sequence itself.
    bool addTween(const std::shared_ptr<TweenCore>& tween, double at);
    bool addCallback(std::function<void()> fn, double at);
    bool addInterval(double seconds);
    bool open() const { return active() && !started(); }
    // Where the last tween put in starts (a joined tween starts there too).
    double lastStart() const { return lastStart_; }

protected:
    void render(std::int64_t loop, double progress) override;
    void ended() override;
    void rewound() override;

private:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        bool reached = false;  // callback run, or tween at its end, on this pass
        bool atStart = true;   // tween shown at its start since it last moved
    };
    bool forwardPass(std::int64_t loop) const { return loopType != LoopType::Yoyo || loop % 2 == 0; }
    void sweep(double t, bool forward);
    void newPass();

    std::vector<Item> items_;
    double lastStart_ = 0;
    std::int64_t pass_ = -1;
};

}  // namespace engine::detail
