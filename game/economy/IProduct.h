#pragma once
#include <optional>
#include <string>

#include "game/economy/Amount.h"

// A real-money product as the shop shows it.
class IProduct {
public:
    virtual ~IProduct() = default;
    // The shop slot, 0 to 5.
    virtual int Index() const = 0;
    // The product id its pay button carries.
    virtual const std::string& Id() const = 0;
    // The picture.
    virtual const std::string& Icon() const = 0;
    // The badge text in the player's language; none without a badge.
    virtual std::optional<std::string> Tag() const = 0;
    // The price label used when the product has no table row.
    virtual const std::string& Price() const = 0;
    // What the player gets now, bonuses included.
    virtual ::Amount Amount() const = 0;
};
