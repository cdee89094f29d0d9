/*
 * Both counts walk the registry afresh on each call and skip null entries, so there is no cached
 * total to keep in step.
 */
#include "game/liveops/AchievementsManagerExtensions.h"

#include "game/liveops/AchievementExtensions.h"

namespace Achievements {

int AchievementsManagerExtensions::GetReadyToClaimCount(const IAchievementsManager& manager) {
    int n = 0;
    for (auto& a : manager.Achievements())
        if (a && AchievementExtensions::GetStatus(*a) == AchievementStatus::CanClaim) ++n;
    return n;
}

// Each level counts as one star: levels 2, 0 and 3 give 5.
long long AchievementsManagerExtensions::GetClaimedCount(const IAchievementsManager& manager) {
    long long n = 0;
    for (auto& a : manager.Achievements())
        if (a) n += a->Level();
    return n;
}

}  // namespace Achievements
