#include "game/liveops/AchievementsManager.h"

#include "game/core/Debuger.h"

namespace Achievements {

AchievementsManager::AchievementsManager() {
    // The achievement configs come with their data assets; until they are there the registry is empty.
    Debuger::Log("AchievementsManager: " + std::to_string(achievements_.size()) + " achievements");
}

IAchievementsManager& AchievementsManager::Instance() {
    auto& st = s();
    if (!st._instance) st._instance.reset(new AchievementsManager());
    return *st._instance;
}

}  // namespace Achievements
