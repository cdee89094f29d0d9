/*
 * Fills the tournament settings from a JSON asset and answers questions about them: how often a
 * bot reports in a day, what a place pays and what the bots are called. A bot count or report
 * interval outside its limits is reported and replaced while loading, so later code can rely on
 * both. Login counts and name order are random, so repeated calls may differ.
 */
#include "game/liveops/TournamentConfig.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Random.h"
#include "game/board/Item.h"
#include "game/core/ShuffleExtensions.h"

namespace Tournaments {

namespace {
// Beyond this a bad number in the asset would make the tournament record huge.
constexpr int kMaxBots = 1000;
}  // namespace

void TournamentConfig::RewardSetting::fromJson(RewardSetting& row, const nlohmann::json& j,
                                               engine::DataAssetReader& in) {
    in.record(j, "_range", row._range);
    row._reward = in.records<OfferItem>(j, "_reward");
}

void TournamentConfig::fromJson(TournamentConfig& config, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "_id", config._id);
    config._cup = in.ref<Item>(j, "_cup");
    in.field(j, "_taskToUnlockId", config._taskToUnlockId);
    in.field(j, "_botsCount", config._botsCount);
    // Both ends are accepted: 0 and 1000 stay as they are, while -1 or 1001 becomes 49.
    if (config._botsCount < 0 || config._botsCount > kMaxBots) {
        in.malformed("_botsCount", "is out of 0.." + std::to_string(kMaxBots), "49");
        config._botsCount = 49;
    }
    in.field(j, "_duration", config._duration);
    in.field(j, "_updateFrequency", config._updateFrequency);
    // Written as a negated comparison so that NaN is replaced too; a plain "< 60" would be false
    // for NaN and let it through. Exactly 60 is kept.
    if (!(config._updateFrequency >= 60)) {
        // the report times step by it: nothing shorter than a minute, and never zero
        in.malformed("_updateFrequency", "is under a minute", "3600");
        config._updateFrequency = 3600;
    }
    in.field(j, "_minLoginsPerDay", config._minLoginsPerDay);
    in.field(j, "_maxLoginsPerDay", config._maxLoginsPerDay);
    config._ranges = in.records<RewardSetting>(j, "_ranges");
    in.field(j, "_thresholds", config._thresholds);
    in.field(j, "_botNames", config._botNames);
}

int TournamentConfig::CalculateLoginsPerDay() const { return engine::Random::Range(_minLoginsPerDay, _maxLoginsPerDay); }

const std::vector<OfferItem>* TournamentConfig::GetReward(int index) const {
    // The result points into _ranges, so it is valid only while this config and its rows stay
    // unchanged.
    for (const RewardSetting& setting : _ranges)
        if (setting.Range().Contains(index)) return &setting.Reward();
    return nullptr;
}

std::vector<std::string> TournamentConfig::GetBotNames() const {
    std::vector<std::string> list = _botNames;
    // Three configured names and five bots add "Player0000001" and "Player0000002"; with enough
    // configured names the loop adds nothing.
    for (int n = 1; static_cast<int>(list.size()) < BotsCount(); ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Player%07d", n);
        list.emplace_back(name);
    }
    // Shuffling comes before the cut, so with 60 names for 49 bots the 11 left out vary instead of
    // being the last ones configured.
    std::vector<std::string> shuffled = ShuffleExtensions::Shuffle(list);
    shuffled.resize(std::min<std::size_t>(shuffled.size(), static_cast<std::size_t>(std::max(0, BotsCount()))));
    return shuffled;
}

}  // namespace Tournaments
