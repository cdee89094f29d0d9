#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

// Fades, disables or lets taps through a whole subtree at once. Groups multiply down the hierarchy
// unless one ignores the groups above it.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;    // controls below may be used
    bool blocksRaycasts = true;  // false: taps go through to what lies beneath
    bool ignoreParentGroups = false;

    // Whether the groups at and above the object let its controls be used.
    static bool GroupsAllowInteraction(const GameObject* go);
};

}  // namespace engine
