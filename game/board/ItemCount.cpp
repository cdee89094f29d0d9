/*
 * Reads one row, an item reference and its count, from JSON.
 */
#include "game/board/ItemCount.h"

#include "game/board/Item.h"

void ItemCount::fromJson(ItemCount& row, const nlohmann::json& j, engine::DataAssetReader& in) {
    row.item = in.ref<Item>(j, "item");
    in.field(j, "count", row.count);
}
