#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The inventory's popup: its slots, the cell that buys the next one with its price, and the VIP cell.
class InventoryPopup : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::GameObject> newCell;
    engine::Ref<engine::Text> newSlotPriceText;
    engine::Ref<engine::GameObject> vipCell;

    void updateView();
    void buyNewSlot();

    void OnEnable() override;
    void OnDisable() override;
};
