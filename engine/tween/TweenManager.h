#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// The running App's tweens. It steps every live tween once a frame, in the Tweens stage (after the
// routines, before LateUpdate), by the frame's game time or, for tweens set so, its unscaled time.
// Tweens started during that step wait for the next frame.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The running App's manager, made on first use.
    static TweenManager& instance();

    void add(std::shared_ptr<detail::TweenCore> tween);
    // Ends every top-level tween whose target is `target`, completing it (end value, callback) or
    // not; returns how many. Tweens inside sequences are ended through their sequence.
    int killAll(const Object* target, bool complete);
    // Live top-level tweens (sequences count as one).
    std::size_t activeCount() const;

    // Whether new tweens ignore Time.timeScale unless told otherwise.
    bool defaultUnscaled = false;
    // Speeds every tween up or down, on top of Time.timeScale for those that follow it.
    float timeScale = 1;

private:
    void update();

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    int hook_ = 0;
    bool updating_ = false;
};

}  // namespace engine
