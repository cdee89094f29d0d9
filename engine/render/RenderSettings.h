#pragma once
#include "engine/core/Math.h"

namespace engine {

// The scene lighting the game sets, per run. The stand-in draws flat, so the ambient light is kept and
// read back but does not change the picture.
class RenderSettings {
public:
    static Color ambientLight();
    static void setAmbientLight(Color color);
};

}  // namespace engine
