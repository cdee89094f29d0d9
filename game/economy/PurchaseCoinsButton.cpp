/*
 * Sells coin packs for gems and keeps each label in step with its price. Setup draws the product
 * and subscribes to its price, so a change redraws the coins, the price and the sticker together.
 * The price last drawn is remembered, and a tap buys only while it still holds. The panel pairs
 * products with buttons by position when it starts.
 */
#include "game/economy/PurchaseCoinsButton.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/economy/ChargeCounter.h"
#include "game/economy/CoinsProduct.h"
#include "game/economy/EnergyShopItem.h"
#include "game/economy/ShopController.h"
#include "game/services/SDKManager.h"

void PurchaseCoinsButton::Awake() {
    if (_purchaseButton) _purchaseButton->onClick.Bind(this, [](PurchaseCoinsButton& self) { self.BuyCoins(); });
}

void PurchaseCoinsButton::Setup(std::shared_ptr<CoinsProduct> product) {
    _product = std::move(product);
    if (!_product) return;
    // Drawn at once, since the subscription only reports later changes; this also gives the tap a
    // price to compare with.
    OnPriceRefreshed();
    refreshed_ = _product->Price().Refreshed().Subscribe([this] { OnPriceRefreshed(); });
}

void PurchaseCoinsButton::OnPriceRefreshed() {
    if (!_product) return;
    if (_valueText) _valueText->text = std::to_string(_product->Value().Current());
    // Read once, so that the label, the remembered price and the sticker all show the same amount.
    const Amount priceAmount = _product->Price().Value();
    shown_ = priceAmount.Current();
    if (_purchaseText) _purchaseText->text = std::to_string(shown_);
    RefreshPriceConfiguration(priceAmount);
}

void PurchaseCoinsButton::RefreshPriceConfiguration(const IProductAmount& priceAmount) {
    refreshPriceConfiguration(_configurations, priceAmount);
}

void PurchaseCoinsButton::BuyCoins() {
    if (!_product) return;
    const int paid = _product->Price().Value().Current();
    // If the label says 80 and the price is now 100, this tap only redraws the label as 100; the
    // next one pays.
    if (paid != shown_) {  // the sale ended or began while the label showed the other price
        OnPriceRefreshed();
        return;
    }
    // The price was read before this call because a purchase may move it on, and the report below
    // needs the amount that was charged.
    const auto granted = _product->Purchase();
    if (!granted) return;
    SDKManager::SendPayShopTj("Coin_1", "Coin", paid, ItemType::Gem, true, _product->coinsValue());
    engine::PublisherSdk::current().sendCustomEvent("self_shop", {{"coins", "coin" + std::to_string(*granted)}});
    ShopController::showReward(gameObject()->child("Icon"), *granted);
}

void CoinsPanel::Start() {
    if (!_config) return;
    const auto& products = _config->Products();
    // The shorter list sets the end. An empty view is skipped together with its product, so later
    // products keep their places.
    for (std::size_t i = 0; i < products.size() && i < _views.size(); ++i)
        if (PurchaseCoinsButton* view = _views[i].get()) view->Setup(products[i]);
}
