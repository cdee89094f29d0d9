#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The label of a gem pack with its first-purchase look: the pack's gems and, while no pack of its
// place or above was ever bought, 30 % more with the plain amount beside.
class ShopIAP : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::GameObject> title, firstPurchase;
    engine::Ref<engine::Text> titleText, valueText, oldValueText;

    // The plain look once a pack of this place or above was bought, else the first-purchase one.
    void updateView();
    void Start() override;
    void OnEnable() override;
};
