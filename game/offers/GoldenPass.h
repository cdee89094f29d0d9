#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "engine/core/App.h"
#include "game/offers/OfferItem.h"

class GoldenPassReward;

// The golden pass of one event, a data asset: the stars of each level step and the rewards, which
// load from "Events/GoldenPassRewards/" + rewardsFolderName.
class GoldenPass {
public:
    std::string rewardsFolderName;
    // Entry k: the stars from level k to level k + 1.
    std::vector<int> starsToLevel;
    std::vector<OfferItem> fullBundleRewards;
    // This pass's rewards in natural order of their ids, once loaded.
    std::vector<GoldenPassReward*> rewards;

    static void fromJson(GoldenPass& pass, const nlohmann::json& j, engine::DataAssetReader& in);

    // The rewards of the current event's pass, in pass order; what every view and report reads.
    static std::vector<GoldenPassReward*>& rewards_();

private:
    struct State {
        std::vector<GoldenPassReward*> rewards;
    };
    static State& s() { return engine::App::statics<State>(); }
};
