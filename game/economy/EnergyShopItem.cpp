/*
 * Draws one energy offer and sells it. Each redraw reads the product's current price, stores it in
 * shown_ and passes it on to the label and the discount stickers; enabling, regaining focus and
 * the price's own refresh event all lead there. A tap compares the price with shown_ before
 * paying, so drawing and buying share that one field.
 */
#include "game/economy/EnergyShopItem.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/economy/ChargeCounter.h"
#include "game/economy/EnergyProduct.h"
#include "game/economy/ShopController.h"
#include "game/liveops/EventController.h"
#include "game/services/SDKManager.h"
#include "game/ui/UIController.h"

void refreshPriceConfiguration(const std::vector<DiscountConfiguration>& configurations,
                               const IProductAmount& priceAmount) {
    for (const DiscountConfiguration& c : configurations) {
        DiscountSticker* sticker = c.Sticker();
        if (!sticker) continue;
        const bool shown = c.Type() == priceAmount.Type();
        sticker->gameObject()->SetActive(shown);
        if (shown) sticker->Setup(priceAmount);
    }
}

ProductBase& EnergyShopItem::Product() const {
    // The bool itself is the key: true (1) selects the shop's product, false (0) the popup's.
    return *EnergyProduct::Products().at(_isShop);
}

void EnergyShopItem::Awake() {
    if (_purchaseButton) _purchaseButton->onClick.Bind(this, [](EnergyShopItem& self) { self.Purchase(); });
    refreshed_ = Product().Price().Refreshed().Subscribe([this] { updateView(); });
}

void EnergyShopItem::OnEnable() {
    updateView();
}

void EnergyShopItem::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) updateView();
}

void EnergyShopItem::updateView() {
    const Amount priceAmount = Product().Price().Value();
    shown_ = priceAmount.Current();
    if (_purchaseText) _purchaseText->text = std::to_string(shown_);
    RefreshPriceConfiguration(priceAmount);
}

void EnergyShopItem::RefreshPriceConfiguration(const IProductAmount& priceAmount) {
    refreshPriceConfiguration(_configurations, priceAmount);
}

void EnergyShopItem::Purchase() {
    // Read before the purchase, because buying can move the product on to its next price, while
    // the analytics below need the one paid.
    const int paid = Product().Price().Value().Current();
    // With 10 on the label and a price of 20 by now, the tap only redraws; nothing is bought and
    // the popup stays open.
    if (paid != shown_) {
        updateView();
        return;
    }
    const auto granted = Product().Purchase();
    if (granted) {
        const int count = Product().Value().Current();
        SDKManager::SendPayShopTj("Energy_1", "Energy", paid, ItemType::Gem, _isShop, count);
        if (_isShop) {
            engine::PublisherSdk::current().sendCustomEvent("self_shop", {{"energy", "ShopEnergy100"}});
            ShopController::showReward(gameObject()->child("Icon"), *granted);
        } else if (EventController::isEvent()) {
            SDKManager::SendSelfEventTj({{"energy_gems", "1"}});
        }
    }
    // Reached whether or not the purchase was granted.
    if (!_isShop) UIController::hidePopup("EnergyPopup");
}
