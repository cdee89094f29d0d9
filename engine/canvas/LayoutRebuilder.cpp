/*
 * Walks a subtree from the top and refreshes its enabled layout groups, a parent first because it
 * may resize a child group whose own placing depends on that size.
 */
#include "engine/canvas/LayoutRebuilder.h"

#include "engine/canvas/LayoutGroup.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
void apply(GameObject* go, bool force) {
    // The callers checked the ancestors of the root, so activeSelf is enough on the way down.
    if (!go->activeSelf()) return;
    for (auto& c : go->components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->enabled() && !g->destroyPending())
            g->Refresh(force);
    for (auto& ch : go->children()) apply(ch.get(), force);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    if (root.gameObject()->activeInHierarchy()) apply(root.gameObject(), true);
}

void LayoutRebuilder::RebuildChanged(RectTransform& root) {
    if (root.gameObject()->activeInHierarchy()) apply(root.gameObject(), false);
}

}  // namespace engine
