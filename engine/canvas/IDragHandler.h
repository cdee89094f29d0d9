#pragma once
#include "engine/canvas/PointerEventData.h"

namespace engine {

// A step of a drag that this object took; an object with this handler is what a drag goes to.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
