#pragma once
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/progression/LevelReward.h"

// The player's level, from cumulative experience against the level table.
class LevelController : public engine::Behaviour {
public:
    static LevelController* instance();

    // Editor-set: the level table, one row per level.
    std::vector<LevelReward> rewards;

    // The player's level, from 1: stored "PLAYER_LEVEL" (default 1), read once.
    static int level();
    static void level(int value);
    // The total experience needed to reach lvl: the steps of the first lvl rows; 0 without a level
    // controller.
    static int expSumToLevel(int lvl);

    void Awake() override;

private:
    struct State {
        engine::Ref<LevelController> instance;
        int level = 0;  // 0: not read yet
    };
    static State& s() { return engine::App::statics<State>(); }
};
