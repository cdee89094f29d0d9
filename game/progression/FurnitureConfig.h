#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "game/progression/FurnitureInfo.h"

// The data asset "FurnitureConfigs": the variants of every task's piece.
class FurnitureConfig {
public:
    std::vector<FurnitureInfo> infos;

    static void fromJson(FurnitureConfig& config, const nlohmann::json& j, engine::DataAssetReader& in);
};
