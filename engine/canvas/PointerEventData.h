#pragma once
#include "engine/canvas/RaycastResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// What the event system tells a handler about the pointer. Positions are screen pixels on the design
// canvas, origin bottom-left.
struct PointerEventData {
    int button = 0;
    Vector2 position;
    // The movement since the last event sent for this press (the press itself or the previous drag
    // step), so a handler that adds up the deltas of its drag steps follows the finger exactly.
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // what is under the pointer now
    Ref<GameObject> rawPointerPress;  // what was under the pointer when it went down
    Ref<GameObject> pointerPress;     // what took the press (the down handler, else the click handler)
    Ref<GameObject> pointerDrag;      // what takes the drag, if anything does
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
