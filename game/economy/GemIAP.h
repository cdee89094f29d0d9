#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/Amount.h"
#include "game/economy/ProductAmountView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class CheatButton;
class IProduct;

// One gem pack in the shop: its gems (with the view of the bonus it has now), its badge and its pay
// button with the price.
class GemIAP : public engine::Behaviour {
public:
    struct Configuration {
        AmountType _type = AmountType::Original;
        engine::Ref<ProductAmountView> _view;
        AmountType Type() const { return _type; }
        ProductAmountView* View() const { return _view.get(); }
    };

    // Editor-set.
    engine::Ref<engine::GameObject> _tagObject;
    engine::Ref<engine::Text> _tagText;
    engine::Ref<engine::Button> _purchaseButton;
    engine::Ref<engine::Text> _priceText;
    std::vector<Configuration> _configurations;

    // Points the pay button on this object at the product; the views follow the bought slot, the sale
    // and the offer rate from then on.
    void Setup(const IProduct& product);
    void Refresh();
    const IProduct* product() const { return _product; }

private:
    engine::Ref<CheatButton> _cheatButton;
    const IProduct* _product = nullptr;  // a data asset's entry, alive for the run
    engine::Subscription slots_, sale_, rate_;
};

// Hands each gem pack to the view at its place.
class GemsPanel : public engine::Behaviour {
public:
    std::vector<engine::Ref<GemIAP>> _views;
    void Start() override;
};
