/*
 * Shows a tournament's ranking in a popup. Setup stores the data and reports the view to
 * analytics; fill draws the rows, the pinned own row and the countdown, either at once when the
 * popup is already active or from OnEnable. While shown, it listens to the timer's end event,
 * which hides the popup, and OnDisable ends the listening.
 */
#include "game/liveops/LeaderboardPopup.h"

#include "engine/canvas/VerticalLayoutGroup.h"
#include "game/core/Debuger.h"
#include "game/liveops/PlayerData.h"
#include "game/liveops/TournamentConfig.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/Popup.h"

namespace Tournaments {

void LeaderboardPopup::Setup(Tournaments::Leaderboard data) {
    _data = std::move(data);
    const TournamentConfig* config = _data->Config();
    const double left = _data->Timer ? _data->Timer->timer.TotalSeconds() : 0;
    const double elapsed = (config ? config->Duration() : 0) - left;
    // Days is the running day of the tournament, counted from 1: of 604800 seconds with 400000
    // left, 204800 have passed, 2 whole days, so 3 is sent.
    AnalyticsController::sendEvent("TournamentLeaderboardPopupShow",
                                   {{"Days", static_cast<int>(elapsed / 86400) + 1}});
    if (gameObject()->activeInHierarchy()) fill();
}

void LeaderboardPopup::OnEnable() { fill(); }

void LeaderboardPopup::fill() {
    if (!_data) return;
    elapsed_.reset();
    _timer = _data->Timer;
    if (::Timer* timer = _timer.get()) elapsed_ = timer->actionEnd.Subscribe([this] { OnElapsed(); });

    if (EntryProvider* pool = _entryProvider.get()) {
        pool->Release();
        std::optional<Entry> mine;
        for (const Entry& entry : _data->Entries()) {
            if (LeaderboardEntryView* row = pool->GetElement()) row->Setup(entry);
            if (!mine && entry.Player && entry.Player->IsMine) mine = entry;
        }
        if (LeaderboardEntryView* pinned = _playerOverview.get()) {
            // Rows clear their entry when disabled, so the pinned row is switched first and set up
            // after.
            pinned->gameObject()->SetActive(mine.has_value());
            if (mine) pinned->Setup(*mine);
        }
    }
    if (engine::GameObject* content = _content.get())
        if (auto* column = content->GetComponent<engine::VerticalLayoutGroup>())
            content->transform().sizeDelta.y = column->preferredSize(1);
    if (_timerView) _timerView->Setup(_timer.get());
}

void LeaderboardPopup::OnElapsed() {
    if (Popup* popup = GetComponent<Popup>()) popup->hidePopup();
}

void LeaderboardPopup::OnDisable() {
    Debuger::Log("LeaderboardPopup.OnDisable");
    elapsed_.reset();
    _timer = nullptr;
}

}  // namespace Tournaments
