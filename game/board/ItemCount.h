#pragma once
#include <nlohmann/json.hpp>

#include "engine/assets/DataAssetReader.h"

class Item;

// An item with a count: a row of task requirements, rewards and reward lists.
struct ItemCount {
    Item* item = nullptr;
    int count = 1;

    static void fromJson(ItemCount& row, const nlohmann::json& j, engine::DataAssetReader& in);
};
