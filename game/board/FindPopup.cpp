#include "game/board/FindPopup.h"

#include "game/board/Item.h"
#include "game/board/ItemsController.h"

Item* FindPopup::getSource(const Item* sought) {
    if (!sought) return nullptr;
    const ItemType type = sought->type;
    const auto& items = ItemsController::items();
    for (Item* it : items)
        if (!it->isChestLike() && it->isSource && it->dropsType(type)) return it;
    for (Item* it : items)
        if (it->removeAfterDroppingAllItems && it->itemAfterRemoving && it->itemAfterRemoving->type == type) return it;
    for (Item* it : items)
        if (it->isSource && it->dropsType(type)) return it;
    return nullptr;
}
