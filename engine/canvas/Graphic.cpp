/*
 * Finds a graphic's canvas by climbing from its own object, and tests screen points against its
 * rect.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/core/GameObject.h"

namespace engine {

Canvas* Graphic::canvas() const {
    for (const GameObject* g = gameObject(); g; g = g->parent())
        for (auto& c : g->components())
            if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled() && !cv->destroyPending())
                return cv;
    return nullptr;
}

bool Graphic::ContainsScreenPoint(Vector2 screenPosition) const {
    // No camera is passed: screen pixels and world units are the same on the design canvas.
    return RectTransformUtility::RectangleContainsScreenPoint(transform(), screenPosition, nullptr);
}

}  // namespace engine
