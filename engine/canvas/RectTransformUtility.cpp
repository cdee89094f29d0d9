/*
 * Takes a screen point to a world point and then into a rect's local space, where containment is
 * tested. Each step builds on the one before, so a rect scaled flat fails all three.
 */
#include "engine/canvas/RectTransformUtility.h"

#include "engine/canvas/Camera.h"

namespace engine {
namespace {
bool flat(const RectTransform& rect) {
    // A zero x or y scale cannot be inverted, so no local point would exist; z plays no part.
    Vector3 s = rect.lossyScale();
    return s.x == 0 || s.y == 0;
}
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
    Vector3 onScreen{screenPoint.x, screenPoint.y, 0};
    Vector3 world = cam ? cam->ScreenToWorldPoint(onScreen) : onScreen;
    // The depth is the rect's own, and the point is written even when the result is false.
    worldPoint = {world.x, world.y, rect.position().z};
    return !flat(rect);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
    Vector3 world;
    // On failure localPoint keeps whatever the caller had in it.
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    localPoint = rect.InverseTransformPoint(world).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    return rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
    return (cam ? cam->WorldToScreenPoint(worldPoint) : worldPoint).xy();
}

}  // namespace engine
