/*
 * Fills one piece from JSON: its task id, its icons and a nested list of priced variants.
 */
#include "game/progression/FurnitureInfo.h"

void FurnitureInfo::fromJson(FurnitureInfo& info, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "taskId", info.taskId);
    in.field(j, "icons", info.icons);
    info.variants = in.records<FurnitureVariant>(j, "variants");
}
