#include "game/progression/LevelController.h"

#include <algorithm>
#include <limits>

#include "game/core/SaveController.h"

LevelController* LevelController::instance() { return s().instance.get(); }

void LevelController::Awake() { s().instance = this; }

int LevelController::level() {
    if (s().level == 0) {
        // a level below 1 can only be a damaged save: read it as the first level, leave it stored
        s().level = std::max(1, engine::App::current().prefs().GetInt("PLAYER_LEVEL", 1));
    }
    return s().level;
}

void LevelController::level(int value) {
    s().level = value;
    SaveController::save("PLAYER_LEVEL", value);
}

int LevelController::expSumToLevel(int lvl) {
    LevelController* controller = instance();
    if (!controller || lvl <= 0) return 0;
    long long sum = 0;
    const auto rows = std::min<std::size_t>(static_cast<std::size_t>(lvl), controller->rewards.size());
    for (std::size_t i = 0; i < rows; ++i) sum += controller->rewards[i].expToLvl;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
