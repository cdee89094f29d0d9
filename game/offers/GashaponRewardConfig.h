#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "game/offers/GashaponRewardInfo.h"

// The prizes of one capsule machine, a data asset of "Gashapon/Reward".
class GashaponRewardConfig {
public:
    int roomId = 0;  // the machine's number
    std::vector<GashaponRewardInfo> infos;  // in draw order

    static void fromJson(GashaponRewardConfig& config, const nlohmann::json& j, engine::DataAssetReader& in);
};
