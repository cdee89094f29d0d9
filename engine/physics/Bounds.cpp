/*
 * Point and ray tests for an axis-aligned box kept as centre and size. Each method works from the
 * corners min() and max(), and Encapsulate() turns the widened corners back into centre and size.
 */
#include "engine/physics/Bounds.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
float axis(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
}  // namespace

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(Vector3 p) {
    Vector3 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    *this = FromMinMax(lo, hi);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slabs: the part of the ray inside each pair of planes, narrowed axis by axis.
    float tNear = 0;
    float tFar = std::numeric_limits<float>::infinity();
    const Vector3 lo = min(), hi = max();
    for (int i = 0; i < 3; ++i) {
        const float o = axis(ray.origin, i), d = axis(ray.direction, i);
        const float a = axis(lo, i), b = axis(hi, i);
        if (d == 0) {
            if (o < a || o > b) return false;  // parallel to the slab and outside it
            continue;
        }
        float t0 = (a - o) / d, t1 = (b - o) / d;
        // For a side from 2 to 4, origin 5 and direction -1 give 3 and 1; swapped, the ray enters
        // at 1 and leaves at 3.
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        // Strict, so a flat side, where both are equal, can still be hit. tNear starts at 0, so a
        // box behind the ray fails here.
        if (tNear > tFar) return false;
    }
    if (ray.direction == Vector3{}) return false;
    distance = tNear;
    return true;
}

}  // namespace engine
