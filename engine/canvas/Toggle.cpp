/*
 * Routes taps and code through one setter that does nothing when the state is unchanged, and
 * otherwise updates the graphic before raising the event, so handlers see both in step.
 */
#include "engine/canvas/Toggle.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    set(on, false);
}

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    showState();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::showState() {
    if (auto* g = graphic.get(); g && g->enabled() != isOn_) g->setEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

}  // namespace engine
