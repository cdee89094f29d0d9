#pragma once
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/offers/ViewSubscription.h"

class BlackFridayInfo;
class Offer;
class OfferTierView;
class TimerView;

// The content of a single-price offer, in the popup or on its shop page: title, countdown, crossed-out
// price, sale label, sale banner and its one tier.
class OfferView : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _oldPriceText;
    engine::Ref<engine::Text> _saleText;
    engine::Ref<BlackFridayInfo> _info;
    engine::Ref<TimerView> _offerTimer;
    std::vector<engine::Ref<OfferTierView>> _tiers;  // the first shows the offer's tier

    void Setup(Offer* offer);
    void RefreshInfo();
    void RefreshTiers();
    // The sale switched: the offer's amounts changed.
    void OnBlackFridayActivated();

    void OnDisable() override;

private:
    Offer* _offer = nullptr;  // an asset: lives as long as the run
    ViewSubscription modified_;
};
