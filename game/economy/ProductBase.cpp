#include "game/economy/ProductBase.h"

std::optional<int> ProductBase::Purchase() {
    // read before paying: a price may move the amount on
    const int amount = Value().Current();
    if (!Price().Pay()) return std::nullopt;
    OnPurchased(amount);
    return amount;
}
