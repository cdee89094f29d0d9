#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A 3D piece of a room scene. The stand-in draws no meshes: the piece's object shows its look with
// the canvas components it carries and its extent with its RectTransform; the baked-light values are
// kept for the scenes that copy them.
class MeshRenderer : public Component {
public:
    bool enabled = true;
    int lightmapIndex = -1;
    // x, y: scale; z, w: offset in the light map
    float lightmapScaleOffset[4] = {1, 1, 0, 0};
};

}  // namespace engine
