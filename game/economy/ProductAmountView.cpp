/*
 * Writes an amount and its bonus or discount into whichever text fields the scene has set.
 */
#include "game/economy/ProductAmountView.h"

#include "engine/canvas/Text.h"

void ProductAmountView::Setup(const IProductAmount& amount) {
    if (_currentText) _currentText->text = std::to_string(amount.Current());
    if (const auto original = amount.Original()) {
        if (_originalText) _originalText->text = std::to_string(*original);
        if (_bonusText) _bonusText->text = "+" + std::to_string(amount.Bonus()) + "%";
    }
}

void DiscountSticker::Setup(const IProductAmount& price) {
    // A discount is a negative bonus, so the sign is turned: -20 shows as "20%".
    if (_discountText) _discountText->text = std::to_string(-price.Bonus()) + "%";
}
