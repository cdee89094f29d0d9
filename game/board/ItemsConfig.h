#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/DataAssetReader.h"

class Item;

// The list of every item, for the scripts; the game itself finds its items through the catalog.
struct ItemsConfig {
    std::vector<Item*> allItems;

    static void fromJson(ItemsConfig& config, const nlohmann::json& j, engine::DataAssetReader& in);
};
