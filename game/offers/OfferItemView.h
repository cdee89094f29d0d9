#pragma once
#include "engine/core/Math.h"
#include "game/board/ItemView.h"

// A reward line of an offer; a line the sale raised shows its amount in the sale's colour.
class OfferItemView : public ItemView {
public:
    // Editor-set.
    engine::Color _regularColor{0.20f, 0.20f, 0.20f};
    engine::Color _blackFridayColor{0.85f, 0.15f, 0.20f};

protected:
    void RefreshCurrencyView() override;
};
