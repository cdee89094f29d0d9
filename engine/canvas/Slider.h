#pragma once
#include "engine/canvas/Selectable.h"
#include "engine/canvas/UiEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// A bar that shows a value between minValue and maxValue. The value is kept inside the range (a range
// set upside down counts from the lower end to the higher); its fill object stretches from the start
// edge to the value, or, when the fill carries a filled Image, fills that image; the handle sits at the
// value. The game sets values from code: the pointer does not move a slider.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;  // raised with the new value when it changes

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    // Changing the range keeps the value inside it, and reports the value when that moves it.
    void setMinValue(float v);
    void setMaxValue(float v);
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at the start of the range, 1 at its end (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float v);

    void Awake() override { updateVisuals(); }

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace engine
