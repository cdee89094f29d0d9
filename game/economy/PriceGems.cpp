/*
 * Sells for gems at a price that is computed again on each read and each payment. A payment spends
 * the gems, runs the purchase callback, uses up a charge and then tells the listeners. The charge
 * counter is held by reference and must outlive the price.
 */
#include "game/economy/PriceGems.h"

#include "game/economy/ChargeCounter.h"
#include "game/economy/Currency.h"
#include "game/economy/ShopController.h"

PriceGems::PriceGems(std::function<int()> price, std::function<void()> onPurchased, int discountPercent,
                     ChargeCounter& charges, std::string analyticsAlias)
    : _price(std::move(price)),
      _onPurchased(std::move(onPurchased)),
      _discountPercent(discountPercent),
      _analyticsAlias(std::move(analyticsAlias)),
      _charges(charges) {
    chargesChanged_ = _charges.Changed.Subscribe([this] { refreshed_.Invoke(); });
}

Amount PriceGems::Value() const {
    const int base = _price ? _price() : 0;
    if (_charges.Left() <= 0) return Amount::CreateOriginal(base);
    return Amount::CreateBlackFriday(base, _discountPercent);
}

bool PriceGems::Pay() {
    const int cost = Value().Current();
    // A refused spend leaves before the callback and the charge, so a failed payment changes
    // neither.
    if (!ShopController::spend(ItemType::Gem, cost, _analyticsAlias)) return false;
    if (_onPurchased) _onPurchased();
    _charges.Left(_charges.Left() - 1);
    // the next price moves on with the purchase even when no charge changed: the labels follow
    refreshed_.Invoke();
    ShopController::purchaseSound();
    return true;
}
