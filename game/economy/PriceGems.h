#pragma once
#include <functional>
#include <string>

#include "game/economy/IProductPrice.h"

class ChargeCounter;

// A price in gems, asked anew on every read, discounted while the counter has charges left (only during
// the black-friday sale). Short of gems, paying says so and opens the shop on its gems section.
class PriceGems final : public IProductPrice {
public:
    PriceGems(std::function<int()> price, std::function<void()> onPurchased, int discountPercent,
              ChargeCounter& charges, std::string analyticsAlias);

    engine::Event<>& Refreshed() override { return refreshed_; }
    Amount Value() const override;
    bool Pay() override;

private:
    std::function<int()> _price;
    std::function<void()> _onPurchased;
    int _discountPercent = 0;
    std::string _analyticsAlias;
    ChargeCounter& _charges;
    engine::Event<> refreshed_;
    engine::Subscription chargesChanged_;
};
