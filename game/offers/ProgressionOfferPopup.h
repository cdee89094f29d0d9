#pragma once
#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/offers/ViewSubscription.h"
#include "engine/core/Routine.h"
#include "game/ui/IParametricWindow.h"

class ProgressionBar;
class ProgressionOffer;
class Tier;
class TiersPovider;
class TimerView;

// The popup "ProgressionOfferPopup": a tiered offer's tiers not claimed yet, its countdown and its
// progress; a claimed tier flies its items in and goes, and the popup closes after the last.
class ProgressionOfferPopup : public engine::Behaviour, public IParametricWindow<ProgressionOffer*> {
public:
    // Editor-set.
    engine::Ref<engine::Text> _titleText;
    engine::Ref<ProgressionBar> _progress;
    engine::Ref<TimerView> _timer;
    engine::Ref<TiersPovider> _tiersProvider;

    void Setup(ProgressionOffer* offer) override;
    void OnTierClaimed(Tier& tier);
    engine::Routine RefreshAsync(Tier* tier);
    void OnBlackFridayActivated();
    void hide();

    void OnDisable() override;

private:
    ProgressionOffer* _offer = nullptr;  // an asset: lives as long as the run
    ViewSubscription modified_, claimed_;
};
