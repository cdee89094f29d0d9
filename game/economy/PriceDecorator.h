#pragma once
#include <functional>
#include <memory>

#include "game/economy/IProductPrice.h"

// A price that forwards to another and re-raises its Refreshed as its own.
class PriceDecorator : public IProductPrice {
public:
    explicit PriceDecorator(std::shared_ptr<IProductPrice> price);
    engine::Event<>& Refreshed() override { return refreshed_; }
    Amount Value() const override { return _price->Value(); }
    bool Pay() override { return _price->Pay(); }

protected:
    std::shared_ptr<IProductPrice> _price;
    engine::Event<> refreshed_;

private:
    engine::Subscription inner_;
};

// Also refreshes whenever its trigger fires.
class RefreshablePrice final : public PriceDecorator {
public:
    RefreshablePrice(std::shared_ptr<IProductPrice> price, std::shared_ptr<ITrigger> trigger);

private:
    std::shared_ptr<ITrigger> trigger_;
    engine::Subscription triggered_;
};

// Tells a handler how each payment went.
class OnPricePayed final : public PriceDecorator {
public:
    OnPricePayed(std::shared_ptr<IProductPrice> price, std::function<void(bool)> onPayed)
        : PriceDecorator(std::move(price)), _onPayed(std::move(onPayed)) {}
    bool Pay() override;

private:
    std::function<void(bool)> _onPayed;
};

namespace PriceExtensions {

// Fires for every selection of a chip that exists.
class ChipSelectedTrigger final : public ITrigger {
public:
    ChipSelectedTrigger();

private:
    engine::Subscription selected_;
};

std::shared_ptr<IProductPrice> OnChipSelected(std::shared_ptr<IProductPrice> price);
// The price itself when either is missing.
std::shared_ptr<IProductPrice> OnTriggered(std::shared_ptr<IProductPrice> price, std::shared_ptr<ITrigger> trigger);
std::shared_ptr<IProductPrice> OnPayed(std::shared_ptr<IProductPrice> price, std::function<void(bool)> handler);
// onSuccess runs for a payment that went through.
std::shared_ptr<IProductPrice> OnPayed(std::shared_ptr<IProductPrice> price, std::function<void()> onSuccess);

}  // namespace PriceExtensions
