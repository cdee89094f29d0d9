/*
 * Funnels changes of value or range through one private setter, which clamps, stores, redraws and
 * then notifies. Handlers therefore find the new value and the moved visuals already in place.
 */
#include "engine/canvas/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Image.h"

namespace engine {

float Slider::clampValue(float v) const {
    // Ordering the ends here lets the clamp work when the minimum is above the maximum.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (std::isnan(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::set(float v, bool notify) {
    float next = clampValue(v);
    // Compared after clamping, so pushing further past an end raises no event.
    bool changed = next != value_;
    value_ = next;
    updateVisuals();  // the range may have moved even when the value did not
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::setValue(float v) {
    set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    set(v, false);
}

void Slider::setMinValue(float v) {
    if (std::isnan(v) || v == min_) return;
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    if (std::isnan(v) || v == max_) return;
    max_ = v;
    set(value_, true);
}

float Slider::normalizedValue() const {
    if (std::abs(max_ - min_) < 1e-6f) return 0;
    // An upside-down range works too, as both differences are negative: minimum 10, maximum 0 and
    // value 7.5 give -2.5 / -10 = 0.25.
    return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float v) {
    if (std::isnan(v)) v = 0;
    setValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(v)));
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    auto axis = [&](Vector2& v) -> float& { return vertical ? v.y : v.x; };
    if (auto* fill = fillRect.get()) {
        auto* image = fill->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            // A filled image gets only the amount; direction does not reach it.
            image->setFillAmount(n);
        } else {
            auto& t = fill->transform();
            // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. The anchors across the
            // bar stay as they were.
            axis(t.anchorMin) = reversed ? 1 - n : 0;
            axis(t.anchorMax) = reversed ? 1 : n;
        }
    }
    if (auto* handle = handleRect.get()) {
        auto& t = handle->transform();
        axis(t.anchorMin) = axis(t.anchorMax) = reversed ? 1 - n : n;
    }
}

}  // namespace engine
