#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "game/progression/FurnitureVariant.h"

// The configured variants of one task's furniture piece.
class FurnitureInfo {
public:
    std::string taskId;
    std::vector<std::string> icons;  // one picture per variant, for the capsule machine
    std::vector<FurnitureVariant> variants;

    static void fromJson(FurnitureInfo& info, const nlohmann::json& j, engine::DataAssetReader& in);
};
