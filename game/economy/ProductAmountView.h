#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/economy/Amount.h"

namespace engine {
class Text;
}

// An amount with, when it has a bonus, the amount before it and the bonus.
class ProductAmountView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _currentText;
    engine::Ref<engine::Text> _originalText;
    engine::Ref<engine::Text> _bonusText;

    void Setup(const IProductAmount& amount);
};

// The discount of a price, as "20%".
class DiscountSticker : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _discountText;
    void Setup(const IProductAmount& price);
};

// Which sticker a price view shows for which kind of amount.
struct DiscountConfiguration {
    AmountType _type = AmountType::Original;
    engine::Ref<DiscountSticker> _sticker;
    AmountType Type() const { return _type; }
    DiscountSticker* Sticker() const { return _sticker.get(); }
};
