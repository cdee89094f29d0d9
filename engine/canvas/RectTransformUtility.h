#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera;

// Screen points against rect transforms. The camera may be null: on the design canvas every camera maps
// screen pixels to the same world points.
class RectTransformUtility {
public:
    // The screen point in the rect's local space (its origin at the pivot); false when the rect is
    // scaled flat and has no plane to land in.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    // The screen point as a world point in the rect's plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* cam = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
};

}  // namespace engine
