#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/offers/OfferItem.h"

namespace Achievements {

class IAchievement;
class IAchievementAction;
using AchievementEvent = engine::Event<IAchievement*>;

// One live achievement: a counter and a row of stars.
class IAchievement {
public:
    virtual ~IAchievement() = default;

    virtual AchievementEvent& Updated() = 0;
    virtual AchievementEvent& LevelIncreased() = 0;
    virtual AchievementEvent& Completed() = 0;
    virtual AchievementEvent& RedyToClaim() = 0;
    virtual AchievementEvent& Claimed() = 0;

    virtual const std::string& Id() const = 0;
    virtual const std::string& Icon() const = 0;
    virtual std::string Title() const = 0;
    // The translated description with the current star's threshold in it.
    virtual std::string Description() const = 0;
    // Stars claimed.
    virtual int Level() const = 0;
    // Only a larger value is taken.
    virtual void Level(int value) = 0;
    // Stars in the row.
    virtual int MaxLevel() const = 0;
    virtual std::uint64_t Quantity() const = 0;
    // The counter value at which the current star can be claimed.
    virtual std::uint64_t ThresholdQuantity() const = 0;
    // The rewards of the star claimed next (the last star's once all are claimed).
    virtual const std::vector<OfferItem>& Rewards() const = 0;
    // None for most kinds.
    virtual IAchievementAction* Action() = 0;
};

}  // namespace Achievements
