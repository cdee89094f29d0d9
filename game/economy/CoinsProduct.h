#pragma once
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/DataAssetReader.h"
#include "engine/core/App.h"
#include "game/economy/ProductBase.h"

class ChargeCounter;
class PriceGems;

// Coins for gems, one entry of the shop's coin list; discounted by the shared "coins" charges (2 a day).
class CoinsProduct final : public ProductBase {
public:
    static constexpr const char* AnalyticsAlias = "BuyCoinsInShop";

    CoinsProduct() = default;
    CoinsProduct(int gemsPrice, int coinsValue, int discountPercent)
        : _gemsPrice(gemsPrice), _coinsValue(coinsValue), _discounPercent(discountPercent) {}

    Amount Value() override;
    IProductPrice& Price() override;
    void OnPurchased(int amount) override;

    int gemsPrice() const { return _gemsPrice; }
    int coinsValue() const { return _coinsValue; }
    int discountPercent() const { return _discounPercent; }
    // The counter every coin product shares, made on first use.
    static ChargeCounter& counter();

    static void fromJson(CoinsProduct& p, const nlohmann::json& j, engine::DataAssetReader& in);

private:
    int _gemsPrice = 0;
    int _coinsValue = 0;
    int _discounPercent = 0;
    std::shared_ptr<PriceGems> _price;

    struct State {
        std::unique_ptr<ChargeCounter> counter;
    };
    static State& s() { return engine::App::statics<State>(); }
};

// The shop's coin products, in order ("Configs/CoinsConfig").
struct CoinsConfig {
    std::vector<std::shared_ptr<CoinsProduct>> _products;
    const std::vector<std::shared_ptr<CoinsProduct>>& Products() const { return _products; }

    static void fromJson(CoinsConfig& c, const nlohmann::json& j, engine::DataAssetReader& in);
};
