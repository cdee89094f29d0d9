#pragma once
#include "game/liveops/AchievementStatus.h"
#include "game/liveops/IAchievement.h"

namespace Achievements {

class AchievementExtensions {
public:
    // Completed once every star is claimed; else CanClaim once the counter reaches the current star.
    static AchievementStatus GetStatus(const IAchievement& achievement);
    static bool IsFullyComplete(const IAchievement& achievement) { return achievement.Level() >= achievement.MaxLevel(); }
    static bool ReadyToClaim(const IAchievement& achievement) {
        return achievement.Quantity() >= achievement.ThresholdQuantity();
    }
};

}  // namespace Achievements
