#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Overrides the sizes a layout group reads for its object; a negative value leaves that size alone.
// With ignoreLayout the object is left out of its parent's layout and keeps its own place.
class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
