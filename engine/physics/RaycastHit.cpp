/*
 * Gets the hit object's transform, or null when the collider or its object is missing.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c && c->gameObject() ? &c->gameObject()->transform() : nullptr;
}

}  // namespace engine
