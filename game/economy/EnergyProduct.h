#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/time/DateTime.h"
#include "game/economy/ProductBase.h"

class ChargeCounter;
class PriceGems;

// 100 energy for gems on a price ladder that climbs with each purchase of the day (5, 10, 15, 20, 30,
// 40, 50) and starts the next day one rung up; discounted by the shared "energy" charges (5 a day).
// Inside the event it is event energy.
class EnergyProduct final : public ProductBase {
public:
    explicit EnergyProduct(std::string analyticsAlias, ChargeCounter& charges);

    Amount Value() override { return Amount::CreateOriginal(100); }
    IProductPrice& Price() override;
    void OnPurchased(int amount) override;

    // false: the energy popup's product, true: the shop's.
    static const std::map<bool, std::shared_ptr<ProductBase>>& Products();
    // The rung of today's next purchase, stored under "ENERGY_GEM_PRICE_COUNTER".
    static int PriceCounter();
    static void PriceCounter(int value);
    static void SetNextPrice() { PriceCounter(PriceCounter() + 1); }
    static const std::vector<int>& prices();

private:
    static engine::DateTime lastPriceDay();

    std::string _analyticsAlias;
    std::shared_ptr<PriceGems> _price;

    struct State {
        std::unique_ptr<ChargeCounter> counter;
        std::map<bool, std::shared_ptr<ProductBase>> products;
        engine::DateTime lastPriceDay = engine::DateTime::MaxValue;  // MaxValue: not read yet
        int priceCounter = -1;                                        // -1: not read yet
    };
    static State& s() { return engine::App::statics<State>(); }
};
