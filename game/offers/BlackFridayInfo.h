#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Offer;
class TimerView;

// The sale banner of an offer view, with the time the sale has left.
class BlackFridayInfo : public engine::Behaviour {
public:
    engine::Ref<TimerView> _timerView;  // editor-set

    // Shown while the sale runs for an offer (not a sale-only one) whose goods the sale raised.
    void Refresh(Offer* offer);
};
