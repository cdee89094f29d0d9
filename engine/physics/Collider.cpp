/*
 * Keeps the App's list of woken colliders, decides whether a collider counts, and tests a ray
 * against its world bounds.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine {

void Collider::Awake() {
    auto& list = s().all;
    // Drops references that read null so the list does not fill up with them; the rest keep their
    // waking order.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Collider>& r) { return !r; }), list.end());
    list.emplace_back(this);
}

const std::vector<Ref<Collider>>& Collider::all() { return s().all; }

bool Collider::takesPart() const {
    if (destroyPending() || !gameObject() || !isActiveAndEnabled()) return false;
    for (const GameObject* g = gameObject(); g; g = g->parent())
        if (g->destroyPending()) return false;  // going at the end of this frame
    return true;
}

bool Collider::Raycast(const Ray& ray, float maxDistance, float& distance) const {
    float d = 0;
    // A hit at exactly maxDistance counts; distance is written only on a hit.
    if (!bounds().IntersectRay(ray, d) || d > maxDistance) return false;
    distance = d;
    return true;
}

}  // namespace engine
