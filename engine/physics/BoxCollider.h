#pragma once
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box in its object's local space, offset by center from the pivot. A size of 0 across (x and y both
// 0, the default) follows the object's rect instead, so a placed object is tappable as it is drawn;
// size.z is the box's depth either way (0: a flat plate on the object's plane). Rotation and scale
// of the object and its parents carry over; the world bounds are the axis-aligned box around the result.
class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{0, 0, 0};

    Bounds bounds() const override;
};

}  // namespace engine
