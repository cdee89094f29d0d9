/*
 * Reads the list of item references from the asset's JSON.
 */
#include "game/board/ItemsConfig.h"

#include "game/board/Item.h"

void ItemsConfig::fromJson(ItemsConfig& config, const nlohmann::json& j, engine::DataAssetReader& in) {
    config.allItems = in.refs<Item>(j, "allItems");
}
