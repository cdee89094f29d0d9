#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Timer.h"
#include "game/core/TimerView.h"
#include "game/liveops/Leaderboard.h"
#include "game/liveops/LeaderboardEntryView.h"
#include "game/ui/IParametricWindow.h"

namespace Tournaments {

// The leaderboard: one row per player, the player's own row pinned below, and the countdown, by
// which it closes itself.
class LeaderboardPopup : public engine::Behaviour, public IParametricWindow<Tournaments::Leaderboard> {
public:
    // Editor-set.
    engine::Ref<TimerView> _timerView;
    engine::Ref<EntryProvider> _entryProvider;
    engine::Ref<LeaderboardEntryView> _playerOverview;
    engine::Ref<engine::GameObject> _content;  // the rows' scroll content, as long as its rows

    engine::Ref<::Timer> _timer;  // the countdown it listens to while shown

    void Setup(Tournaments::Leaderboard data) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnElapsed();

private:
    // Showing the popup disables and enables it again, which would drop rows made before: they are
    // made when it is enabled, from the data set up last.
    void fill();
    std::optional<Tournaments::Leaderboard> _data;
    engine::Subscription elapsed_;
};

}  // namespace Tournaments
