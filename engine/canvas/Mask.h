#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// Clips what lies below it to its own rect, for drawing and for taps (a scroll view's viewport).
class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;  // whether the mask's own graphic shows

    // The world rect it clips to.
    Rect clipRect() const;
};

}  // namespace engine
