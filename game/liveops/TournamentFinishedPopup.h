#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/liveops/IRewardModel.h"
#include "game/liveops/TournamentFinishedPanel.h"
#include "game/ui/IParametricWindow.h"
#include "game/ui/RewardRange.h"

namespace engine {
class Button;
}

namespace Tournaments {

// The result of an ended tournament: the panel of the place's range, and its reward, paid when the
// player closes it.
class TournamentFinishedPopup : public engine::Behaviour, public IParametricWindow<std::shared_ptr<IRewardModel>> {
public:
    struct PanelSetting {
        RewardRange _range;
        engine::Ref<TournamentFinishedPanel> _panel;
        const RewardRange& Range() const { return _range; }
        TournamentFinishedPanel* Panel() const { return _panel.get(); }
    };

    TournamentFinishedPopup() = default;
    TournamentFinishedPopup(const TournamentFinishedPopup&) = delete;  // one per scene, never copied

    // Editor-set.
    std::vector<PanelSetting> _panels;
    std::vector<engine::Ref<engine::Button>> _closeButtons;

    void Awake() override;
    void Setup(std::shared_ptr<IRewardModel> data) override;
    // The popup's own close buttons: the result is taken from the first panel shown.
    void OnBeforeClose();
    // Pays once per showing, then hides the popup (after the pieces' flight when some fly).
    void OnRewardsAccepted(TournamentFinishedPanel* panel);

    bool isOpen() const { return _isOpen; }

private:
    engine::Routine claim(TournamentFinishedPanel* panel);

    std::shared_ptr<IRewardModel> _data;
    bool _isOpen = false;
    std::vector<engine::Subscription> accepted_;
};

}  // namespace Tournaments
