#include "game/progression/LevelReward.h"

#include "game/board/Item.h"

void LevelReward::fromJson(LevelReward& row, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "expToLvl", row.expToLvl);
    row.items = in.refs<Item>(j, "items");
}
