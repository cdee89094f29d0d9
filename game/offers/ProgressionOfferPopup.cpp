/*
 * Shows the unclaimed tiers of one offer and keeps them in step with it. Setup subscribes to the
 * offer's events and hands each open tier a view from the pool; a claim starts a coroutine that
 * refreshes the views, plays the claimed one's animation and hides the window when nothing is
 * left. OnDisable drops the subscriptions and the offer, so the popup needs a new Setup after it.
 */
#include "game/offers/ProgressionOfferPopup.h"

#include "engine/core/GameObject.h"
#include "game/core/L.h"
#include "game/core/TimerView.h"
#include "game/offers/OfferPopup.h"
#include "game/offers/ProgressionOffer.h"
#include "game/offers/TiersPovider.h"
#include "game/ui/ProgressionBar.h"
#include "game/ui/UIController.h"
#include "game/ui/Window.h"

void ProgressionOfferPopup::Setup(ProgressionOffer* offer) {
    // Released before the null check, so a Setup with null also lets go of the previous offer.
    modified_.reset();
    claimed_.reset();
    _offer = offer;
    if (!offer) return;
    modified_ = offer->Modified.Subscribe([this] { OnBlackFridayActivated(); });
    claimed_ = offer->Claimed.Subscribe([this](Tier& t) { OnTierClaimed(t); });
    if (_timer) _timer->Setup(offer->timer.get());
    if (_titleText) _titleText->text = L::s(offer->title);
    if (ProgressionBar* bar = _progress.get()) ProgressionBarExtensions::Setup(*bar, *offer);
    TiersPovider* pool = _tiersProvider.get();
    if (!pool) return;
    pool->Release();
    for (auto& tier : offer->Tiers())
        if (tier->Status() != TierStatus::Claimed)
            if (OfferTierView* view = pool->GetElement()) view->Setup(tier.get(), offer->id);
}

void ProgressionOfferPopup::OnTierClaimed(Tier& tier) {
    if (gameObject()->activeInHierarchy()) StartCoroutine(RefreshAsync(&tier));
}

engine::Routine ProgressionOfferPopup::RefreshAsync(Tier* tier) {
    if (ProgressionBar* bar = _progress.get()) bar->Refresh();
    TiersPovider* pool = _tiersProvider.get();
    if (pool) {
        const std::vector<engine::Ref<OfferTierView>> views = pool->Active();  // a copy: views go meanwhile
        for (const engine::Ref<OfferTierView>& ref : views) {
            // Checked as each view is reached, because the wait below lets views be disabled or
            // destroyed in the meantime.
            if (!ref || !ref->gameObject()->activeInHierarchy() || !ref->enabled()) continue;
            ref->Refresh();
            // The tier is compared by address and not read through, as a sale switch can replace
            // the offer's tiers while this coroutine waits.
            if (ref->tier() != tier) continue;
            co_await ref->PlayAnimationAsync();
            if (ref) ref->gameObject()->SetActive(false);
        }
    }
    // OnDisable may have cleared _offer during the animation; all is then false and nothing is
    // hidden.
    bool all = _offer != nullptr;
    if (_offer)
        for (auto& t : _offer->Tiers()) all = all && t->Status() == TierStatus::Claimed;
    if (all) Window<ProgressionOffer*, ProgressionOfferPopup>::Instance().Hide();
}

void ProgressionOfferPopup::OnBlackFridayActivated() {
    TiersPovider* pool = _tiersProvider.get();
    if (!_offer || !pool) return;
    std::vector<Tier*> open;
    for (auto& t : _offer->Tiers())
        if (t->Status() != TierStatus::Claimed) open.push_back(t.get());
    std::size_t next = 0;
    // Views still showing take the open tiers in order: with tier 0 of three claimed, the first
    // gets tier 1 and the second tier 2.
    for (const engine::Ref<OfferTierView>& ref : pool->Active()) {
        OfferTierView* view = ref.get();
        if (next >= open.size()) break;
        if (!view || !view->gameObject()->activeInHierarchy() || !view->enabled()) continue;
        view->Setup(open[next++], _offer->id);
    }
}

void ProgressionOfferPopup::hide() {
    if (OfferPopup::openedFromField())
        UIController::showPopup("OfferClosePopup");
    else
        UIController::hidePopup("ProgressionOfferPopup");
}

void ProgressionOfferPopup::OnDisable() {
    modified_.reset();
    claimed_.reset();
    _offer = nullptr;
}
