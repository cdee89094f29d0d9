#pragma once
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BadgeType.h"

namespace engine {
class Text;
}

// A counter badge on a button: shown with its count while what it counts is above 0. Any code that
// changes what badges count asks for a refresh by type; every badge made since the start follows.
class Badge : public engine::Behaviour {
public:
    // Editor-set.
    BadgeType type = BadgeType::Tasks;
    engine::Ref<engine::Text> counterText;

    // Recount every badge of that type, or every badge for All.
    static void updateView(BadgeType badgeType);
    // Raised by every refresh request, with its type.
    static engine::Event<BadgeType>& Refreshed();
    // Every badge made, in the order they were made; destroyed ones read null and are skipped.
    static const std::vector<engine::Ref<Badge>>& badges();

    void Awake() override;

private:
    static int count(BadgeType type);
    void show(int count);

    struct State {
        engine::Event<BadgeType> refreshed;
        std::vector<engine::Ref<Badge>> badges;
    };
    static State& s() { return engine::App::statics<State>(); }
};
