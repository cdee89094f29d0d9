#pragma once
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/progression/LevelReward.h"

// The player's level, from cumulative experience against the level table. Experience is never spent:
// reaching level L needs expSumToLevel(L) in total, and each claim in the level popup raises the level
// by one.
class LevelController : public engine::Behaviour {
public:
    // The level table as a data asset: {"rewards": [{"expToLvl": 10, "items": ["Items/Coin_2"]}, ...]}.
    struct Table {
        std::vector<LevelReward> rewards;
        static void fromJson(Table& table, const nlohmann::json& j, engine::DataAssetReader& in);
    };

    static LevelController* instance();

    // Editor-set: the level table, one row per level.
    std::vector<LevelReward> rewards;

    // The rows of the table asset at that resource path; none (logged) when it does not load.
    static std::vector<LevelReward> loadRewards(std::string_view path);

    // The player's level, from 1: stored "PLAYER_LEVEL" (default 1), read once and then reported to the
    // publisher when it is new to it. A write stores it and reports it; a level below 1 is refused.
    static int level();
    static void level(int value);
    // The total experience needed to reach lvl: the steps of the first lvl rows; 0 without a level
    // controller.
    static int expSumToLevel(int lvl);
    // The experience already covers the next level.
    static bool availableToLevelUp();
    // The level-start report: once per level, the highest reported kept under "lastTjLevel".
    static void SendStartLvTj();

    // The reward row shown and paid for the next level: row level - 1, the last row beyond the table;
    // none without a controller or with an empty table.
    static const LevelReward* rewardRow(int lvl);

    void Awake() override;

private:
    struct State {
        engine::Ref<LevelController> instance;
        int level = 0;  // 0: not read yet
    };
    static State& s() { return engine::App::statics<State>(); }
};
