#pragma once
#include "engine/core/Behaviour.h"

// A group of item views shown and hidden as one; a subclass fills its views when it is shown.
class ItemsGroup : public engine::Behaviour {
public:
    // Shows the group and fills it; nothing while it is shown already.
    void Display();
    // Hides the group; nothing while it is hidden already.
    void Hide();

protected:
    virtual void SetupView() = 0;

private:
    bool _isVisible = false;
};
