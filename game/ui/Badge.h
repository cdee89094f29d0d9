#pragma once
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/ui/BadgeType.h"

// A counter badge on a button. Any code that changes what badges count asks for a refresh by type;
// the badges on screen follow the request.
class Badge : public engine::Behaviour {
public:
    BadgeType type = BadgeType::Tasks;

    // Recount every badge of that type, or every badge for All.
    static void updateView(BadgeType badgeType);
    // Raised by every refresh request, with its type.
    static engine::Event<BadgeType>& Refreshed();

private:
    struct State {
        engine::Event<BadgeType> refreshed;
    };
    static State& s() { return engine::App::statics<State>(); }
};
