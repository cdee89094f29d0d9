#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class CheatButton;
class Tier;

// The button of an offer tier: its pay button with the price for a real-money tier, a claim button for
// a free one; locked while the tier is not yet available.
class PurchaseButton : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Text> _iapText;
    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::Button> _freeButton;
    engine::Ref<CheatButton> _cheatButton;
    engine::Ref<engine::GameObject> _lockedIndicator;
    // The offer's id.
    std::string id;

    // tier is the offer's, alive while the offer shows.
    void Setup(Tier* tier, const std::string& offerId);
    void Refresh();
    void RefreshStatus();
    void ClaimRewards();

    void OnDisable() override;

private:
    Tier* _tier = nullptr;
    bool claimBound_ = false;
};
