#pragma once
#include "engine/canvas/Graphic.h"
#include "engine/canvas/IPointerClickHandler.h"
#include "engine/canvas/Selectable.h"
#include "engine/canvas/UiEvent.h"
#include "engine/core/Ref.h"

namespace engine {

// An on/off switch: a tap flips it while it is interactable. Its graphic (the check mark) is enabled
// exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;  // raised with the new state when it changes

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override { showState(); }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void set(bool on, bool notify);
    void showState();
    bool isOn_ = true;
};

}  // namespace engine
