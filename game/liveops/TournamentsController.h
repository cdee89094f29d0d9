#pragma once
#include "engine/core/App.h"
#include "engine/core/Event.h"

// The tournament state against bots, created on first use. Tournaments come with their own work: until
// then the player never takes part, and points earned are dropped.
class TournamentsController {
public:
    static TournamentsController* instance();

    // True while the player takes part in a running tournament.
    bool IsTakingPart() const { return false; }
    // One tournament point for the player (a replay-round task).
    void AddPlayerScore() {}
    // The invitation to the running tournament, onPlay on its accept; shows nothing (false) until tournaments come.
    bool ShowInvitation(std::function<void()> onPlay) {
        (void)onPlay;
        return false;
    }

    // Raised when the player joins a tournament, and with the new score when it changes.
    engine::Event<> Joined;
    engine::Event<int> PlayerScoreChanged;
};
