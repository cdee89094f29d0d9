#pragma once
#include <climits>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/TimerView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Tournaments {

// The room screen's tournament button: shown while the player takes part, with the score and the
// countdown; a cup flies to it on every point, and climbing past a threshold opens the leaderboard.
class TournamentButton : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Button> _tournamentButton;
    engine::Ref<engine::Text> _tournamentScore;
    engine::Ref<TimerView> _tournamentTimer;

    int _previousPosition = INT_MAX;  // the player's last known place

    // Seconds from a score change to the cup's flight, and from the flight to the new score.
    static constexpr float kCupDelay = 0.5f, kScoreDelay = 1.25f;

    void Start() override;
    void OnEnable() override;

    void ShowLeaderboard();
    // The player's place now; INT_MAX without a row of the player's.
    static int GetPosition();
    void OnJoinedTournament(bool isActive);
    void OnPlayerScoreChanged(int value);
    // The score as the button writes it: empty for none.
    static std::string ScoreText(int value) { return value <= 0 ? std::string() : std::to_string(value); }

private:
    engine::Routine scoreChanged(int value);
    void bindTimer();
    engine::Subscription joined_, scored_;
};

}  // namespace Tournaments
