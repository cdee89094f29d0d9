#pragma once
#include <vector>

#include "engine/core/Transform.h"
#include "game/liveops/TournamentData.h"
#include "game/offers/OfferItem.h"

namespace Tournaments {

// One ended tournament's result as the finished popup shows and pays it.
class IRewardModel {
public:
    virtual ~IRewardModel() = default;
    virtual const RewardData& Data() const = 0;
    // What the place pays; none: nothing.
    virtual const std::vector<OfferItem>* Rewards() const = 0;
    // Pays the rewards from rewardsSpawn and takes the result out of the record; true when a reward
    // piece flies (the caller waits for it). A second claim pays nothing.
    virtual bool Claim(engine::Transform* rewardsSpawn) = 0;
};

}  // namespace Tournaments
