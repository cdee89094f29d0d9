/*
 * Drives a slider from a callback that reports done and total. Setup stores the callback and shows
 * its value at once; a later Refresh asks again and either jumps or starts a coroutine that fills
 * frame by frame. Both routes write through SetSliderValue, which keeps the fill object in step
 * with the value.
 */
#include "game/ui/ProgressionBar.h"

#include <limits>

#include "engine/canvas/Slider.h"
#include "engine/core/Time.h"
#include "game/offers/ProgressionOffer.h"

void ProgressionBar::Setup(Source source) {
    _progression = std::move(source);
    Refresh(0);
}

void ProgressionBar::Refresh(float duration) {
    // An earlier fill must end first, or two coroutines would push the slider towards different
    // targets.
    running_.stop();
    if (!_progression) return;
    const auto [done, total] = _progression();
    engine::Slider* slider = _slider.get();
    if (!slider) return;
    slider->setMinValue(0);
    slider->setMaxValue(static_cast<float>(total));
    const float target = static_cast<float>(done);
    constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
    // This also keeps a zero duration out of the division below.
    if (duration <= kEpsilon || !gameObject()->activeInHierarchy()) {
        SetSliderValue(target);
        return;
    }
    // Going from 2 to 5 over 1.5 seconds gives a speed of 2 per second.
    running_ = StartCoroutine(fill(target, (target - slider->value()) / duration));
}

engine::Routine ProgressionBar::fill(float target, float speed) {
    constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
    for (;;) {
        engine::Slider* slider = _slider.get();
        if (!slider) co_return;
        // tested before every step: a bar that must go down, or is there, is set at once
        if (!(target - slider->value() > kEpsilon)) {
            SetSliderValue(target);
            co_return;
        }
        co_await engine::NextFrame();
        // A step may overshoot; the test at the loop's top then sets the exact target before the
        // next wait.
        if (engine::Slider* s = _slider.get()) SetSliderValue(s->value() + speed * engine::Time::deltaTime());
    }
}

void ProgressionBar::SetSliderValue(float value) {
    if (_slider) _slider->setValue(value);
    if (_fill) _fill->SetActive(value > 0);
}

void ProgressionBarExtensions::Setup(ProgressionBar& view, ProgressionOffer& offer) {
    // The stored callback holds a plain pointer, so the offer must outlive its use by the bar.
    ProgressionOffer* source = &offer;
    view.Setup([source] {
        int claimed = 0;
        const auto& tiers = source->Tiers();
        for (const auto& tier : tiers)
            if (tier && tier->Status() == TierStatus::Claimed) ++claimed;
        return std::pair<int, int>{claimed, static_cast<int>(tiers.size())};
    });
}
