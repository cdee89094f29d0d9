/*
 * Reads both ends of an index range from their JSON fields.
 */
#include "game/ui/RewardRange.h"

void RewardRange::fromJson(RewardRange& range, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "_minIndex", range._minIndex);
    in.field(j, "_maxIndex", range._maxIndex);
}
