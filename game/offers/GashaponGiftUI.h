#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/toolkit/GComponent.h"
#include "game/core/ShopDiamondCSV.h"
#include "game/ui/BaseSprite.h"

class Item;

// The daily or weekly gift pack of the capsule machine: its title, up to two of its rewards and its
// price. The buy button orders the pack from the pay service and closes the window; a paid answer
// grants it through the one real-money grant path.
class GashaponGiftUI : public BaseSprite {
public:
    explicit GashaponGiftUI(bool isDaily);

    void GoBuy();
    // "type": 0 coins, 1 gems, 2 tickets, 3 any other item with its picture.
    static void ShowItem(engine::GObject* cell, Item* item, int count);
    void dispose() override;

    engine::Ref<engine::GComponent> ui;
    engine::Ref<engine::GObject> item0, item1, buyBtn;
    bool _isDaily = true;
    std::shared_ptr<const ZQ::Scripts::module::CSV::ShopDiamondCSV> giftConfig;

private:
    void onCreated();
};
