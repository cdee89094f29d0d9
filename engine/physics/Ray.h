#pragma once
#include "engine/core/Math.h"

namespace engine {

// A half-line from origin along direction (kept at unit length; a zero direction stays zero and hits
// nothing).
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(unit(direction_)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

private:
    static Vector3 unit(Vector3 v) {
        float m = v.magnitude();
        return m > 0 ? v / m : Vector3{};
    }
};

}  // namespace engine
