#pragma once
#include "engine/canvas/Graphic.h"
#include "engine/canvas/IPointerDownHandler.h"
#include "engine/canvas/IPointerUpHandler.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// The base of the controls a player uses. A control that is not interactable, or sits under a canvas
// group that forbids interaction, still catches taps but does nothing with them.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // what the front end may tint while pressed or disabled

    bool IsInteractable() const;
    // The pointer is down on it now.
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;

    // The event system's selection moved onto or off this control.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

private:
    bool pointerDown_ = false;
};

}  // namespace engine
