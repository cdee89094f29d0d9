#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "game/offers/OfferItem.h"
#include "game/ui/RewardRange.h"

class Item;

namespace Tournaments {

// The settings of the tournaments against bots: who the bots are, how often they report, how long a
// tournament lasts and what each place pays. Loaded from "Tournaments/Tournament".
class TournamentConfig {
public:
    // The rewards of one range of places.
    class RewardSetting {
    public:
        RewardRange _range;
        std::vector<OfferItem> _reward;

        const RewardRange& Range() const { return _range; }
        const std::vector<OfferItem>& Reward() const { return _reward; }

        static void fromJson(RewardSetting& row, const nlohmann::json& j, engine::DataAssetReader& in);
    };

    std::string _id;
    Item* _cup = nullptr;
    std::string _taskToUnlockId;
    int _botsCount = 49;
    double _duration = 259140;  // 2 days 23 h 59 min
    double _updateFrequency = 3600;
    int _minLoginsPerDay = 4;
    int _maxLoginsPerDay = 8;  // exclusive
    std::vector<RewardSetting> _ranges;
    std::vector<int> _thresholds;
    std::vector<std::string> _botNames;

    static void fromJson(TournamentConfig& config, const nlohmann::json& j, engine::DataAssetReader& in);

    const std::string& Id() const { return _id; }
    Item* CupItem() const { return _cup; }
    const std::string& TaskToUnlockId() const { return _taskToUnlockId; }
    int BotsCount() const { return _botsCount; }
    double Duration() const { return _duration; }
    double UpdateFrequency() const { return _updateFrequency; }
    const std::vector<int>& Thresholds() const { return _thresholds; }
    const std::vector<std::string>& BotNames() const { return _botNames; }

    // Reports of one bot on one day: in [_minLoginsPerDay, _maxLoginsPerDay).
    int CalculateLoginsPerDay() const;
    // The rewards of the first range, in order, holding the place; none when no range does.
    const std::vector<OfferItem>* GetReward(int index) const;
    // BotsCount names: the configured ones, filled up with "Player0000001" and on, shuffled.
    std::vector<std::string> GetBotNames() const;
};

}  // namespace Tournaments
