/*
 * Fills a machine's room number and its list of prizes from one JSON object.
 */
#include "game/offers/GashaponRewardConfig.h"

void GashaponRewardConfig::fromJson(GashaponRewardConfig& config, const nlohmann::json& j,
                                    engine::DataAssetReader& in) {
    in.field(j, "roomId", config.roomId);
    config.infos = in.records<GashaponRewardInfo>(j, "infos");
}
