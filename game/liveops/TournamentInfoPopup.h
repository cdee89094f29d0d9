#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Timer.h"
#include "game/core/TimerView.h"
#include "game/ui/IParametricWindow.h"

namespace engine {
class Button;
}

namespace Tournaments {

// What the invitation shows and does: the tournament's countdown, and the accept action.
class TournamentInfoModel {
public:
    TournamentInfoModel() = default;
    TournamentInfoModel(::Timer* timer, std::function<void()> handler) : Timer(timer), Handler(std::move(handler)) {}
    engine::Ref<::Timer> Timer;
    std::function<void()> Handler;
};

// The invitation to the running tournament, shown from the room screen's play button.
class TournamentInfoPopup : public engine::Behaviour, public IParametricWindow<TournamentInfoModel> {
public:
    // Editor-set.
    engine::Ref<TimerView> _timerView;
    engine::Ref<engine::Button> _acceptButton;
    std::vector<engine::Ref<engine::Button>> _cancelButtons;

    void Awake() override;
    void Setup(TournamentInfoModel data) override;
    void Accept();

private:
    TournamentInfoModel _data;
};

}  // namespace Tournaments
