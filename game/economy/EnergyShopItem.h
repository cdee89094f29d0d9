#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/economy/ProductAmountView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class ProductBase;

// Shows each sticker of a price view exactly when its kind is the price's kind now.
void refreshPriceConfiguration(const std::vector<DiscountConfiguration>& configurations,
                               const IProductAmount& priceAmount);

// 100 energy for gems, in the shop (_isShop) or in the energy popup: the price of today's next
// purchase with its sale sticker. A tap buys at the price the label shows; a label that is behind (the
// day turned while it showed) catches up instead, and the next tap buys.
class EnergyShopItem : public engine::Behaviour {
public:
    // Editor-set.
    bool _isShop = true;
    engine::Ref<engine::Text> _purchaseText;
    engine::Ref<engine::Button> _purchaseButton;
    std::vector<DiscountConfiguration> _configurations;

    ProductBase& Product() const;
    void Purchase();
    void updateView();
    void RefreshPriceConfiguration(const IProductAmount& priceAmount);

    void Awake() override;
    void OnEnable() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    engine::Subscription refreshed_;
    int shown_ = -1;  // the price on the label
};
