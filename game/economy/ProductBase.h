#pragma once
#include <optional>

#include "game/economy/Amount.h"
#include "game/economy/IProductPrice.h"

// Something the shop sells for a price: what the player receives and how it is paid.
class ProductBase {
public:
    virtual ~ProductBase() = default;
    virtual Amount Value() = 0;
    virtual IProductPrice& Price() = 0;
    virtual void OnPurchased(int amount) = 0;
    // Pays and grants; the amount granted, none when the payment failed.
    std::optional<int> Purchase();
};
