/*
 * Switches a game object by its own active flag, ignoring its parents' state.
 */
#include "game/core/ClassExtensions.h"

#include "engine/core/GameObject.h"

void ClassExtensions::SetActive2(engine::GameObject* obj, bool value) {
    if (obj && obj->activeSelf() != value) obj->SetActive(value);
}
