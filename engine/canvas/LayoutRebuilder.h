#pragma once
#include "engine/core/Transform.h"

namespace engine {

// Applies the layout groups of a subtree at once, parents before children, so positions read right
// away are the laid-out ones.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // The same for the groups whose layout inputs changed since they were last applied (the canvas runs
    // this over every scene at the end of each frame).
    static void RebuildChanged(RectTransform& root);
};

}  // namespace engine
