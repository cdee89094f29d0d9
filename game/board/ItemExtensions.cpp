#include "game/board/ItemExtensions.h"

#include "engine/core/Log.h"
#include "game/board/Item.h"

ItemExtensions::InfoWindow& ItemExtensions::infoWindow() { return s().infoWindow; }

void ItemExtensions::ShowInfo(Item* item) {
    if (!item) return;
    if (auto& window = s().infoWindow)
        window(item);
    else
        engine::Log::Info("no info popup for " + item->id);
}
