#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "game/offers/GashaponExchangeInfo.h"

// The piece exchange's list, the data asset "Gashapon/Exchange/GashaponExchangeConfigs".
class GashaponExchangeConfig {
public:
    std::vector<GashaponExchangeInfo> infos;

    static void fromJson(GashaponExchangeConfig& config, const nlohmann::json& j, engine::DataAssetReader& in);
};
