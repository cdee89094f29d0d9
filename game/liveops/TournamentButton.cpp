/*
 * Two subscriptions made in Start keep the button in step with the tournament controller, while
 * OnEnable redraws it from the controller's current values. A score change starts a coroutine that
 * waits, sends the cup flying, writes the score and then compares the player's place with
 * _previousPosition. That field is the state carried from one score change to the next.
 */
#include "game/liveops/TournamentButton.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "game/board/Chip.h"
#include "game/liveops/LeaderboardPopup.h"
#include "game/liveops/PlayerData.h"
#include "game/liveops/TournamentsController.h"
#include "game/ui/UIController.h"
#include "game/ui/Window.h"

namespace Tournaments {

void TournamentButton::Start() {
    if (_tournamentButton) _tournamentButton->onClick.Bind(this, [](TournamentButton& b) { b.ShowLeaderboard(); });
    TournamentsController* tournaments = TournamentsController::Instance();
    // The handlers hold a Ref and test it, so an event raised once the button is gone does
    // nothing.
    engine::Ref<TournamentButton> self = this;
    joined_ = tournaments->JoinedTournament.Subscribe([self](bool isActive) {
        if (self) self->OnJoinedTournament(isActive);
    });
    // This is the baseline for the first threshold check; left at INT_MAX, the first score change
    // would be judged as a climb from no place at all.
    _previousPosition = GetPosition();
    scored_ = tournaments->PlayerScoreChanged.Subscribe([self](int value) {
        if (self) self->OnPlayerScoreChanged(value);
    });
}

void TournamentButton::OnEnable() {
    TournamentsController* tournaments = TournamentsController::Instance();
    if (_tournamentButton) _tournamentButton->gameObject()->SetActive(tournaments->IsTakingPart());
    if (_tournamentScore) _tournamentScore->text = ScoreText(tournaments->PlayerScore());
    bindTimer();
}

void TournamentButton::bindTimer() {
    if (!_tournamentTimer) return;
    _tournamentTimer->Setup(TournamentsController::Instance()->Timer());
    _tournamentTimer->Refresh();
}

void TournamentButton::ShowLeaderboard() {
    Window<Tournaments::Leaderboard, LeaderboardPopup>::Instance().Show(TournamentsController::Instance()->Leaderboard());
}

int TournamentButton::GetPosition() {
    for (const Entry& entry : TournamentsController::Instance()->Leaderboard().Entries())
        if (entry.Player && entry.Player->IsMine) return entry.Position;
    // INT_MAX ranks behind every real place, so a later move to place 12 reads as a climb from
    // INT_MAX to 12.
    return INT_MAX;
}

void TournamentButton::OnJoinedTournament(bool isActive) {
    if (_tournamentButton) _tournamentButton->gameObject()->SetActive(isActive);
    if (isActive) bindTimer();
}

void TournamentButton::OnPlayerScoreChanged(int value) {
    // on the UI's object: the button may be hidden with the room screen while the player is on the board
    UIController* ui = UIController::instance();
    engine::Behaviour* host = ui && ui->isActiveAndEnabled() ? static_cast<engine::Behaviour*>(ui) : this;
    host->StartCoroutine(scoreChanged(value));
}

engine::Routine TournamentButton::scoreChanged(int value) {
    // The coroutine may run on the UI's object and so outlive this button, which is why self is
    // tested again after the waits, before any member is touched.
    engine::Ref<TournamentButton> self = this;
    co_await engine::WaitForSeconds(kCupDelay);
    // the cup flies over the room to its button: not over a popup that covers them (an offer shown at
    // the start, a level-up), so it waits until the player has closed it
    co_await engine::WaitUntil([] {
        const UIController* ui = UIController::instance();
        return !ui || !ui->isCoveringPopup();
    });
    if (!self) co_return;
    UIController* ui = UIController::instance();
    engine::GameObject* spawn = ui && ui->splash ? ui->splash->gameObject()->parent() : nullptr;
    if (Item* cup = TournamentsController::Instance()->CupItem()) Chip::createAndClaimChip(cup, spawn, {0, 0, 0}, 0, true);
    co_await engine::WaitForSeconds(kScoreDelay);
    if (!self) co_return;
    // The score is the one the event carried, while the place below is read from the ranking as it
    // stands after the waits.
    if (self->_tournamentScore) self->_tournamentScore->text = ScoreText(value);
    const int current = GetPosition();
    if (TournamentsController::Instance()->HasPassedThreshold(self->_previousPosition, current)) self->ShowLeaderboard();
    // Stored only after the comparison: moving from 12 to 9 tests (12, 9) and then keeps 9,
    // whereas storing first would compare 9 with itself.
    self->_previousPosition = current;
}

}  // namespace Tournaments
