#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// A count bar: current of max, with its "current/max" text.
class ProgressBar : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> _text;

    void Setup(float current, float max);
};
