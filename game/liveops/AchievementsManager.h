#pragma once
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "game/liveops/IAchievementsManager.h"

namespace Achievements {

// The registry of live achievements, built on first use and kept for the run.
class AchievementsManager final : public IAchievementsManager {
public:
    static IAchievementsManager& Instance();
    // Whether Instance() has built the registry in this run.
    static bool Built() { return static_cast<bool>(s()._instance); }

    const std::vector<std::shared_ptr<IAchievement>>& Achievements() const override { return achievements_; }

private:
    AchievementsManager();
    std::vector<std::shared_ptr<IAchievement>> achievements_;

    struct State {
        std::unique_ptr<AchievementsManager> _instance;
    };
    static State& s() { return engine::App::statics<State>(); }
};

}  // namespace Achievements
