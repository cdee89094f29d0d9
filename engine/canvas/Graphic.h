#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

// Something the canvas draws in its rect: the base of images and texts. A graphic with raycastTarget
// is what a tap lands on; the tap then goes to the first object up from it that handles it.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The canvas it draws with: the nearest enabled canvas at or above it.
    Canvas* canvas() const;
    // Whether a screen point lies in its rect (a graphic scaled flat to nothing has no area).
    bool ContainsScreenPoint(Vector2 screenPosition) const;
    // The size a layout group gives it when it controls the size: nothing by default.
    virtual Vector2 preferredSize() const { return {0, 0}; }
    virtual void SetNativeSize() {}
};

}  // namespace engine
