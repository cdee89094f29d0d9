#pragma once
#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The VIP window: what VIP gives, and its pay button while the player is not VIP, or the mark that
// says the player is. Bought through the real-money grant path like every product.
class VipPopup : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::GameObject> payButton;  // carries the pay button of the "vip" product
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> vipMark;

    void OnEnable() override;
    void refresh();
};

// A way into the VIP window from another window (the energy popup): shown only while the player is not
// VIP, checked each time that window opens.
class VipEntry : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::GameObject> entry;

    void OnEnable() override;
};
