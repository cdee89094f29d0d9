/*
 * Keeps the pressed state apart from the right to act: a press on a control that is not
 * interactable counts as down but does not select it.
 */
#include "engine/canvas/Selectable.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != 0) return;
    if (IsInteractable()) EventSystem::current()->SetSelectedGameObject(gameObject());
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != 0) return;
    pointerDown_ = false;
}

void Selectable::OnDisable() {
    // A control disabled in mid-press must not still read as pressed.
    pointerDown_ = false;
}

}  // namespace engine
