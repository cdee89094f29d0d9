#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The pay button of a real-money product: a tap orders the product its id names from the pay service,
// and a paid answer grants it through IAPController. A cheat build grants at the tap, with no order.
class CheatButton : public engine::Behaviour {
public:
    // Set in the scene, or by the view that holds the button (a gem pack's id, an offer's "offer10").
    std::string productID;

    void Start() override;
    // The tap.
    void pay();

private:
    bool bound_ = false;
};
