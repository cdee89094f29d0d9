#pragma once
#include "engine/canvas/PointerEventData.h"

namespace engine {

// The pointer that went down here was released (anywhere), or a drag took it over.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
