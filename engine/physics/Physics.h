#pragma once
#include <limits>

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// Ray casts against the colliders of the running App.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kDefaultRaycastLayers = ~0;

    // The nearest collider that takes part (enabled, on an active object) whose object's layer is in
    // layerMask (bit 1 << layer) and which the ray meets within maxDistance; a ray that starts inside
    // a collider meets it at distance 0. Among colliders at the same distance the first to wake wins.
    // hit is left alone on a miss.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
