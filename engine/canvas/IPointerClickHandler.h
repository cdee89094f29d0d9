#pragma once
#include "engine/canvas/PointerEventData.h"

namespace engine {

// A tap: the pointer went down and came up on this object, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
