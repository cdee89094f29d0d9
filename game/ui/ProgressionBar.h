#pragma once
#include <functional>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Slider;
}
class ProgressionOffer;

// A bar fed by a (done, total) source that fills towards the source's value over its animation time.
class ProgressionBar : public engine::Behaviour {
public:
    using Source = std::function<std::pair<int, int>()>;

    // Editor-set.
    float _animationDuraton = 1.5f;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::GameObject> _fill;  // shown only while the value is above 0

    // Keeps the source and shows it at once.
    void Setup(Source source);
    void Refresh() { Refresh(_animationDuraton); }
    // Reads the source again: a bar going up fills over duration, one going down (or a duration that
    // is not positive) is set at once.
    void Refresh(float duration);
    void SetSliderValue(float value);

private:
    engine::Routine fill(float target, float speed);

    Source _progression;
    engine::RoutineHandle running_;
};

class ProgressionBarExtensions {
public:
    // The bar follows the offer's claimed tiers out of all its tiers.
    static void Setup(ProgressionBar& view, ProgressionOffer& offer);
};
