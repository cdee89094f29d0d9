#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/offers/OfferItem.h"

namespace engine {
class Image;
}
class ItemView;
class PurchaseButton;
class Tier;
class TierData;

// One tier of an offer: its reward lines, its background and its pay or claim button; a claimed tier
// flies its items in and shrinks away.
class OfferTierView : public engine::Behaviour {
public:
    // Editor-set.
    float _animationDuraton = 1.5f;
    engine::Ref<engine::GameObject> _animationContainer;
    engine::Ref<engine::Image> _background;
    engine::Ref<PurchaseButton> _purchaseButton;
    std::vector<engine::Ref<ItemView>> _viewItems;

    Tier* tier() const { return tier_; }

    void Setup(Tier* tier, const std::string& id);
    void Setup(const TierData& data);
    // As many lines as there are line views; the views left over hide.
    void Setup(const std::vector<OfferItem>& items);
    void Refresh();
    // Flies the lines' items in, then shrinks the view away.
    engine::Routine PlayAnimationAsync();

    void OnEnable() override;
    void OnDisable() override;

private:
    Tier* tier_ = nullptr;  // the offer's, alive while it shows
};
