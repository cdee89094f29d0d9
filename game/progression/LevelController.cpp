/*
 * Keeps the player's level and works out the experience the next one needs. The level is read from
 * the prefs on first use, with 0 for not read yet; reading and setting it both go through
 * SendStartLvTj, which reports a level start. Thresholds and rewards come from the table of the
 * instance registered in Awake; without an instance, expSumToLevel gives 0 and rewardRow gives
 * null.
 */
#include "game/progression/LevelController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/assets/DataAssets.h"
#include "engine/core/Log.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/core/SaveController.h"
#include "game/economy/Currency.h"

void LevelController::Table::fromJson(Table& table, const nlohmann::json& j, engine::DataAssetReader& in) {
    table.rewards = in.records<LevelReward>(j, "rewards");
}

std::vector<LevelReward> LevelController::loadRewards(std::string_view path) {
    const Table* table = engine::DataAssets::Load<Table>(path);
    if (!table) {
        engine::Log::Error("level table " + std::string(path) + " does not load: every level is free");
        return {};
    }
    return table->rewards;
}

LevelController* LevelController::instance() { return s().instance.get(); }

void LevelController::Awake() { s().instance = this; }

int LevelController::level() {
    if (s().level == 0) {
        // a level below 1 can only be a damaged save: read it as the first level, leave it stored
        s().level = std::max(1, engine::App::current().prefs().GetInt("PLAYER_LEVEL", 1));
        SendStartLvTj();
    }
    return s().level;
}

void LevelController::level(int value) {
    if (value < 1) {
        engine::Log::Error("player level " + std::to_string(value) + " refused: levels start at 1");
        return;
    }
    // Set before SendStartLvTj runs, because that reads the level from here.
    s().level = value;
    SaveController::save("PLAYER_LEVEL", value);
    SendStartLvTj();
}

void LevelController::SendStartLvTj() {
    auto& prefs = engine::App::current().prefs();
    const int lvl = s().level;
    // lastTjLevel holds the highest level reported so far, so a restart or a lowered level reports
    // nothing again.
    if (lvl < 1 || prefs.GetInt("lastTjLevel", 0) >= lvl) return;
    prefs.SetInt("lastTjLevel", lvl);
    engine::PublisherSdk::current().reportLevelStart(std::to_string(lvl));
}

int LevelController::expSumToLevel(int lvl) {
    LevelController* controller = instance();
    if (!controller || lvl <= 0) return 0;
    long long sum = 0;
    // Levels past the table add nothing: with 50 rows, level 60 needs the same sum as level 50.
    const auto rows = std::min<std::size_t>(static_cast<std::size_t>(lvl), controller->rewards.size());
    for (std::size_t i = 0; i < rows; ++i) sum += controller->rewards[i].expToLvl;
    // The wide sum is clamped, so very large rows stop at the int limit instead of wrapping round.
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool LevelController::availableToLevelUp() {
    const int lvl = level();
    // There is no next level here, and lvl + 1 would overflow.
    if (lvl == std::numeric_limits<int>::max()) return false;
    // Experience is compared with the total from the first row on, not with the last step alone:
    // with rows of 0, 10 and 20, a player at level 2 needs 30.
    return Currency::GetValue(ItemType::Exp) >= expSumToLevel(lvl + 1);
}

const LevelReward* LevelController::rewardRow(int lvl) {
    LevelController* controller = instance();
    if (!controller || controller->rewards.empty()) return nullptr;
    const auto last = controller->rewards.size() - 1;
    // Level 1 takes row 0, and levels past the end share the last row: with 50 rows, level 60 gets
    // row 49.
    const auto row = lvl <= 1 ? std::size_t{0} : std::min<std::size_t>(static_cast<std::size_t>(lvl - 1), last);
    return &controller->rewards[row];
}
