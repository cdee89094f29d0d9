/*
 * Reads the records under "infos" into the list, replacing what it held before.
 */
#include "game/offers/GashaponExchangeConfig.h"

void GashaponExchangeConfig::fromJson(GashaponExchangeConfig& config, const nlohmann::json& j,
                                      engine::DataAssetReader& in) {
    config.infos = in.records<GashaponExchangeInfo>(j, "infos");
}
