/*
 * Finds the nearest collider on a ray by testing each registered one in turn and keeping the
 * smallest distance.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    Collider* best = nullptr;
    float bestDistance = 0;
    for (const Ref<Collider>& ref : Collider::all()) {
        Collider* c = ref.get();
        if (!c || !c->takesPart()) continue;
        const int layer = c->gameObject()->layer;
        // The range test comes first because shifting by a negative count, or by 32 and more, is
        // undefined; layer 3 tests bit 8.
        if (layer < 0 || layer > 31 || !(static_cast<unsigned>(layerMask) & (1u << layer))) continue;
        float d = 0;
        if (!c->Raycast(ray, maxDistance, d)) continue;
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    if (!best) return false;
    hit.collider = best;
    hit.distance = bestDistance;
    hit.point = ray.GetPoint(bestDistance);
    return true;
}

}  // namespace engine
