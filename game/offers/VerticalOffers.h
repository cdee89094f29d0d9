#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/offers/ViewSubscription.h"

class OfferBase;
class OfferButton;

// The room screen's column of offer buttons of one board: at most _maxOffers shown, running offers
// first, then by priority, then the earliest started.
class VerticalOffers : public engine::Behaviour {
public:
    int _maxOffers = 3;  // editor-set
    float _spacing = 180;  // from one button's centre to the next, top down

    void Add(OfferButton* button);
    void RefreshView();
    void OnDeactivated(OfferBase& offer);
    // Negative when x comes first.
    static int Compare(OfferBase* x, OfferBase* y);

    const std::vector<engine::Ref<OfferButton>>& buttons() const { return _offers; }

private:
    std::vector<engine::Ref<OfferButton>> _offers;
    std::vector<std::pair<OfferBase*, ViewSubscription>> subscriptions_;
};
