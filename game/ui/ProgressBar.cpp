/*
 * Shows a count on a slider and as text, each skipped when its reference is empty.
 */
#include "game/ui/ProgressBar.h"

#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/text/CompositeFormat.h"

void ProgressBar::Setup(float current, float max) {
    if (auto* slider = _slider.get()) {
        // The range goes in first, so the value never meets the previous maximum.
        slider->setMinValue(0);
        slider->setMaxValue(max);
        slider->setValue(current);
    }
    if (_text) _text->text = engine::Format("{0}/{1}", current, max);
}
