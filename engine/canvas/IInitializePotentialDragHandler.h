#pragma once
#include "engine/canvas/PointerEventData.h"

namespace engine {

// The pointer went down on something this object may drag (sent before any drag starts).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
