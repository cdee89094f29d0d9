#pragma once
#include "engine/core/Event.h"
#include "game/economy/Amount.h"

// Something the player pays, which announces when its value may have changed.
class IProductPrice {
public:
    virtual ~IProductPrice() = default;
    virtual engine::Event<>& Refreshed() = 0;
    // The price as an amount of gems.
    virtual Amount Value() const = 0;
    // False, with nothing paid, when the player cannot pay.
    virtual bool Pay() = 0;
};

// Fires when something happened that may change a price.
class ITrigger {
public:
    virtual ~ITrigger() = default;
    engine::Event<> Triggered;
};
