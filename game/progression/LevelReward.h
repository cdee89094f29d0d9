#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/DataAssetReader.h"

class Item;

// One row of the level table: the experience step to the next level and its rewards.
struct LevelReward {
    int expToLvl = 0;
    std::vector<Item*> items;

    static void fromJson(LevelReward& row, const nlohmann::json& j, engine::DataAssetReader& in);
};
