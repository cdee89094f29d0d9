#pragma once
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace engine {

// An axis-aligned box in world space. A side of size 0 is a flat plate, still hit by a ray that
// crosses it.
struct Bounds {
    Vector3 center;
    Vector3 size;

    Bounds() = default;
    Bounds(Vector3 center_, Vector3 size_) : center(center_), size(size_) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) / 2, max - min}; }

    Vector3 extents() const { return size / 2; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    bool Contains(Vector3 p) const;
    // Grows the box to take in p.
    void Encapsulate(Vector3 p);
    // Where the ray first meets the box, as a distance along it: 0 when it starts inside; false when
    // it misses or the box lies behind it.
    bool IntersectRay(const Ray& ray, float& distance) const;
};

}  // namespace engine
