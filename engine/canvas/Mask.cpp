/*
 * Asks the transform for its rect on each call, keeping no copy.
 */
#include "engine/canvas/Mask.h"

#include "engine/core/Transform.h"

namespace engine {

Rect Mask::clipRect() const {
    return transform().worldRect();
}

}  // namespace engine
