#pragma once
#include "engine/canvas/PointerEventData.h"

namespace engine {

// The pointer held down here moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
