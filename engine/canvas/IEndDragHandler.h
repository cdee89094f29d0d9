#pragma once
#include "engine/canvas/PointerEventData.h"

namespace engine {

// The pointer of a drag this object took was released.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
