/*
 * Climbs from an object to its root and refuses at the first enabled group that is not
 * interactable.
 */
#include "engine/canvas/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent()) {
        bool stop = false;
        for (auto& c : g->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled() || group->destroyPending()) continue;
            if (!group->interactable) return false;
            // Ends the climb only after this object: a later group on it can still refuse.
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace engine
