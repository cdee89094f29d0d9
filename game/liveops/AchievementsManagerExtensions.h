#pragma once
#include "game/liveops/IAchievementsManager.h"

namespace Achievements {

class AchievementsManagerExtensions {
public:
    // How many achievements have a star ready to claim (what the achievements badge shows).
    static int GetReadyToClaimCount(const IAchievementsManager& manager);
    // The stars earned so far, over every achievement.
    static long long GetClaimedCount(const IAchievementsManager& manager);
};

}  // namespace Achievements
