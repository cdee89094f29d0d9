/*
 * Keeps a column of offer buttons sorted and laid out, with only the leading active offers
 * visible. Add takes a button in and listens for its offer's deactivation, which removes that
 * offer's buttons again; both then call RefreshView to sort and place what remains.
 */
#include "game/offers/VerticalOffers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/Timer.h"
#include "game/offers/OfferBase.h"
#include "game/offers/OfferButton.h"

void VerticalOffers::Add(OfferButton* button) {
    if (!button) return;
    button->gameObject()->SetParent(gameObject(), false);
    OfferBase* offer = button->offer();
    // Several buttons may share an offer; one subscription is enough, as OnDeactivated removes all
    // of its buttons.
    const bool subscribed = std::any_of(subscriptions_.begin(), subscriptions_.end(),
                                        [offer](const auto& s) { return s.first == offer; });
    if (offer && !subscribed)
        subscriptions_.emplace_back(offer, ViewSubscription()).second =
            offer->Deactivated.Subscribe([this](OfferBase& o) { OnDeactivated(o); });
    _offers.push_back(button);
    RefreshView();
}

int VerticalOffers::Compare(OfferBase* x, OfferBase* y) {
    const bool ax = x && x->Status() == OfferStatus::Active, ay = y && y->Status() == OfferStatus::Active;
    // Being active outweighs priority: an active offer of priority 1 comes before an inactive one
    // of priority 9.
    if (ax != ay) return ax ? -1 : 1;
    if (!x || !y) return 0;
    if (x->Priority() != y->Priority()) return x->Priority() > y->Priority() ? -1 : 1;
    Timer* tx = x->timer.get();
    Timer* ty = y->timer.get();
    if (!tx || !ty) return 0;
    if (tx->start.Ticks() == ty->start.Ticks()) return 0;
    return tx->start.Ticks() < ty->start.Ticks() ? -1 : 1;
}

void VerticalOffers::RefreshView() {
    // Dead references must go before the sort, whose comparison reads through each button.
    std::erase_if(_offers, [](const engine::Ref<OfferButton>& b) { return !b; });
    // Stable, so offers that compare equal keep their previous order.
    std::stable_sort(_offers.begin(), _offers.end(), [](const auto& a, const auto& b) {
        return Compare(a->offer(), b->offer()) < 0;
    });
    int shown = 0;
    for (std::size_t i = 0; i < _offers.size(); ++i) {
        OfferButton* button = _offers[i].get();
        button->transform().SetSiblingIndex(static_cast<int>(i));
        OfferBase* offer = button->offer();
        // Active offers sort first, so the index alone enforces the limit: with _maxOffers at 3, a
        // fourth active offer stays hidden.
        const bool show = static_cast<int>(i) < _maxOffers && offer && offer->Status() == OfferStatus::Active;
        button->gameObject()->SetActive(show);
        if (!show) continue;
        // the column's top down, one slot per shown button
        auto& t = button->transform();
        t.anchorMin = t.anchorMax = {0.5f, 1};
        // The half slot puts the first centre half a spacing below the top: at 180 the centres lie
        // at -90, -270 and -450.
        t.anchoredPosition = {0, -_spacing * (static_cast<float>(shown) + 0.5f)};
        ++shown;
    }
}

void VerticalOffers::OnDeactivated(OfferBase& offer) {
    std::erase_if(subscriptions_, [&offer](const auto& s) { return s.first == &offer; });
    for (auto& button : _offers)
        if (button && button->offer() == &offer) engine::Destroy(button->gameObject());
    // Matched by offer as well, so the buttons leave the list whether or not Destroy has already
    // ended them.
    std::erase_if(_offers, [&offer](const engine::Ref<OfferButton>& b) { return !b || b->offer() == &offer; });
    RefreshView();
}
