#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/liveops/IRewardModel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class ItemView;

namespace Tournaments {

// One look of the finished popup, for a range of places: what the place is and what it pays.
class TournamentFinishedPanel : public engine::Behaviour {
public:
    // Raised by the panel's close buttons, with the panel.
    engine::Event<TournamentFinishedPanel*> Accepted;

    // Editor-set.
    engine::Ref<ItemView> _rewardView;                   // the first reward line
    std::vector<engine::Ref<ItemView>> _moreRewardViews;  // the lines after it, as many as there are
    engine::Ref<engine::Text> _subheader;
    std::vector<engine::Ref<engine::Button>> _closeButtons;

    static constexpr const char* FirstPlaceText = "You are the 1st!";
    static constexpr const char* PlaceText = "Your are {0} out of {1}";

    void Awake() override;
    void Setup(const IRewardModel& data);
    // Where the reward pieces fly from: the reward view, else the layer the rewards fly in.
    engine::Transform* RewardsSpawn() const;

    // The subheader of a place out of so many players; empty (and logged) when the text will not build.
    static std::string SubheaderText(int place, int maxPlace);
};

}  // namespace Tournaments
