/*
 * Guards both switches with one flag, so a repeated show does not refill the views, and activates
 * the object before the subclass fills it.
 */
#include "game/board/ItemsGroup.h"

#include "engine/core/GameObject.h"

void ItemsGroup::Display() {
    if (_isVisible) return;
    _isVisible = true;
    gameObject()->SetActive(true);
    SetupView();
}

void ItemsGroup::Hide() {
    if (!_isVisible) return;
    _isVisible = false;
    gameObject()->SetActive(false);
}
