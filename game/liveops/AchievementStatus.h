/*
 * Tells the three stages of an achievement's current star apart.
 */
#pragma once

namespace Achievements {

enum class AchievementStatus { InProgress = 0, CanClaim = 1, Completed = 2 };

}  // namespace Achievements
