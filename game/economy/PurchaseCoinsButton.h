#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/economy/ProductAmountView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class CoinsProduct;
struct CoinsConfig;

// One coin pack of the shop: the coins, the gem price with its sale sticker, and the tap that buys at
// the price shown.
class PurchaseCoinsButton : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Text> _valueText;
    engine::Ref<engine::Button> _purchaseButton;
    engine::Ref<engine::Text> _purchaseText;
    std::vector<DiscountConfiguration> _configurations;

    void Setup(std::shared_ptr<CoinsProduct> product);
    void OnPriceRefreshed();
    void BuyCoins();
    void RefreshPriceConfiguration(const IProductAmount& priceAmount);
    CoinsProduct* product() const { return _product.get(); }

    void Awake() override;

private:
    std::shared_ptr<CoinsProduct> _product;
    engine::Subscription refreshed_;
    int shown_ = -1;
};

// Hands each coin product to the button at its place.
class CoinsPanel : public engine::Behaviour {
public:
    const CoinsConfig* _config = nullptr;  // a data asset, alive for the run
    std::vector<engine::Ref<PurchaseCoinsButton>> _views;
    void Start() override;
};
