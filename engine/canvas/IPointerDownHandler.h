#pragma once
#include "engine/canvas/PointerEventData.h"

namespace engine {

// The pointer went down on this object or a child that does not take it itself.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
