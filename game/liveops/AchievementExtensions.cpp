/*
 * Derives the status from level and counter, testing completion first because a finished
 * achievement can still meet its last threshold.
 */
#include "game/liveops/AchievementExtensions.h"

namespace Achievements {

AchievementStatus AchievementExtensions::GetStatus(const IAchievement& a) {
    if (a.Level() >= a.MaxLevel()) return AchievementStatus::Completed;
    if (a.Quantity() >= a.ThresholdQuantity()) return AchievementStatus::CanClaim;
    return AchievementStatus::InProgress;
}

}  // namespace Achievements
