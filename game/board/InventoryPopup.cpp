/*
 * Lays out the inventory popup and sells further slots. updateView makes the missing slot objects,
 * moves the two special cells behind them and writes the next price, while InventoryController
 * holds the count and the price ladder.
 */
#include "game/board/InventoryPopup.h"

#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "game/board/GameUI.h"
#include "game/board/InventoryController.h"
#include "game/economy/Currency.h"
#include "game/offers/VipController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/SDKManager.h"

void InventoryPopup::OnEnable() {
    SDKManager::ShowBanner();
    updateView();
}

void InventoryPopup::OnDisable() { updateView(); }

// Chips stay in their slots: the list is not packed, so taking one out of a slot moves no other.
void InventoryPopup::updateView() {
    engine::Log::Info("InventoryPopup updateView");
    InventoryController* inventory = InventoryController::instance();
    if (!inventory || !inventory->group) return;
    // A hidden popup is not laid out; OnEnable does it on the next showing.
    if (!gameObject()->activeInHierarchy()) return;
    inventory->ensureSlots(InventoryController::slotsCount());
    // Each call moves its cell to the very end, so this order gives slots, buy cell, VIP cell.
    if (newCell) newCell->transform().SetAsLastSibling();
    if (vipCell) {
        vipCell->transform().SetAsLastSibling();
        vipCell->SetActive(!VipController::vip());
    }
    if (newSlotPriceText) newSlotPriceText->text = std::to_string(InventoryController::newSlotPrice());
}

void InventoryPopup::buyNewSlot() {
    const int price = InventoryController::newSlotPrice();
    if (Currency::GetValue(ItemType::Coin) < price) {
        GameUI::showShop("Coins");
        return;
    }
    // The slot is added only once the coins are really spent.
    if (!Currency::SpendCoin(price, "BuyInventorySlot")) return;
    InventoryController::addSlots(1);
    updateView();
    // Sent after the purchase, so buying a sixth slot reports 6.
    AnalyticsController::sendEvent("InventorySlotBought", {{"SlotsCount", InventoryController::slotsCount()}});
}
