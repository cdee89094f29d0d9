#include "game/progression/LevelReward.h"

#include <string>

#include "game/board/Item.h"

void LevelReward::fromJson(LevelReward& row, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "expToLvl", row.expToLvl);
    if (row.expToLvl < 0) {
        // the thresholds must only grow: a negative step would hand out levels already passed
        in.malformed("expToLvl", "is negative (" + std::to_string(row.expToLvl) + ")", "0");
        row.expToLvl = 0;
    }
    row.items = in.refs<Item>(j, "items");
}
