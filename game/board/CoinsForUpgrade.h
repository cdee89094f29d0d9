#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/DataAssetReader.h"

// Coins per level of an upgrade. Kept for the content that carries it; the game reads none of it.
struct CoinsForUpgrade {
    std::vector<int> coinsForLevel;

    static void fromJson(CoinsForUpgrade& r, const nlohmann::json& j, engine::DataAssetReader& in) {
        in.field(j, "coinsForLevel", r.coinsForLevel);
    }
};
