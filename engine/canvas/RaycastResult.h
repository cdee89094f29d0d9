#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class Graphic;

// One canvas element under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;  // the layer it draws in
    Vector2 screenPosition;
    int sortingOrder = 0;  // of its layer
    int depth = 0;         // its place in the draw order; higher draws later, on top

    bool isValid() const { return gameObject != nullptr; }
};

}  // namespace engine
