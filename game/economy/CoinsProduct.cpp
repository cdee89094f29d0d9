/*
 * Sells coins for gems: Price builds the gem price around the shared charge counter, and
 * OnPurchased credits the coins. CoinsConfig reads the list and holds each product by shared
 * pointer.
 */
#include "game/economy/CoinsProduct.h"

#include <nlohmann/json.hpp>

#include "game/economy/ChargeCounter.h"
#include "game/economy/Currency.h"
#include "game/economy/PriceGems.h"

ChargeCounter& CoinsProduct::counter() {
    // Made lazily, because the counter's constructor already reads the running App's preferences.
    // All coin products draw on the same 2 charges.
    if (!s().counter) s().counter = std::make_unique<ChargeCounter>("coins", 2);
    return *s().counter;
}

Amount CoinsProduct::Value() {
    return Amount::CreateOriginal(_coinsValue);
}

IProductPrice& CoinsProduct::Price() {
    // Built once and kept, so later calls return the same object. The gem price is copied into it
    // at that moment.
    if (!_price)
        _price = std::make_shared<PriceGems>([gems = _gemsPrice] { return gems; }, nullptr, _discounPercent, counter(),
                                             AnalyticsAlias);
    return *_price;
}

void CoinsProduct::OnPurchased(int amount) {
    // Credits the amount the caller passes, not _coinsValue.
    Currency::AddCoin(amount, AnalyticsAlias, false);
}

void CoinsProduct::fromJson(CoinsProduct& p, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "_gemsPrice", p._gemsPrice);
    in.field(j, "_coinsValue", p._coinsValue);
    // The key has to match the data file letter for letter, odd spelling included.
    in.field(j, "_discounPercent", p._discounPercent);
}

void CoinsConfig::fromJson(CoinsConfig& c, const nlohmann::json& j, engine::DataAssetReader& in) {
    // Each record is rebuilt from its three numbers, so every product starts without a price
    // object.
    for (CoinsProduct& p : in.records<CoinsProduct>(j, "_products"))
        c._products.push_back(std::make_shared<CoinsProduct>(p.gemsPrice(), p.coinsValue(), p.discountPercent()));
}
