/*
 * Fills the list of pieces from the asset's "infos" records.
 */
#include "game/progression/FurnitureConfig.h"

void FurnitureConfig::fromJson(FurnitureConfig& config, const nlohmann::json& j, engine::DataAssetReader& in) {
    config.infos = in.records<FurnitureInfo>(j, "infos");
}
