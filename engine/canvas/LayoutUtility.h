#pragma once
#include "engine/core/Transform.h"

namespace engine {

class LayoutElement;

// The sizes a layout group reads from a child (axis 0 is the width, 1 the height): a LayoutElement's
// values where it sets them, else what the child's own layout group or graphic asks for, else nothing.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);  // never below the minimum
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Whether the object takes part in its parent's layout: active, and not ignoring layout.
    static bool TakesPartInLayout(const RectTransform& rect);
    // The object's enabled LayoutElement, if it has one.
    static const LayoutElement* GetLayoutElement(const RectTransform& rect);
};

}  // namespace engine
