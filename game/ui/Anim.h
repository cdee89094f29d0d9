#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/AnimSettings.h"

namespace engine {
class Image;
}

// A looping motion a designer puts on a canvas object: each preset an endless tween of its own,
// started a frame after the object is enabled. The presets that move the object start from where it
// stood when it first started.
class Anim : public engine::Behaviour {
public:
    // Editor-set.
    float startDelay = 0;
    float duration = 1;
    engine::Ref<engine::Image> image;  // for Alpha and Fill
    std::vector<AnimSettings> anims;

    engine::Vector3 startLocalPosition;

    void Start() override;
    void OnEnable() override;

    engine::Routine animate();

private:
    void play(const AnimSettings& settings);
    // Tweens on the object end at their end values, and it stands where it started.
    void reset(bool complete);
    bool started_ = false;
};
