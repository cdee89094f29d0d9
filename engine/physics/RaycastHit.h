#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Transform;

// What a ray cast met.
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    float distance = 0;

    // The transform of the hit collider's object; null when nothing was hit.
    Transform* transform() const;
};

}  // namespace engine
