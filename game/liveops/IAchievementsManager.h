/*
 * Gives callers the list of achievements, which they can read but not add to or reorder.
 */
#pragma once
#include <memory>
#include <vector>

#include "game/liveops/IAchievement.h"

namespace Achievements {

class IAchievementsManager {
public:
    virtual ~IAchievementsManager() = default;
    virtual const std::vector<std::shared_ptr<IAchievement>>& Achievements() const = 0;
};

}  // namespace Achievements
