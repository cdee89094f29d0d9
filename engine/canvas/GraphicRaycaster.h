#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Makes a layer canvas (a root canvas, or one that overrides the sorting) take taps: the graphics of a
// layer without an enabled raycaster on its object are drawn but never hit. Canvases that draw inside
// their parent's layer need none of their own.
class GraphicRaycaster : public Behaviour {};

}  // namespace engine
