/*
 * Runs the shop's offer carousel. Enabling the panel or calling refresh() selects the first
 * displayable offer, the arrows step through the same filtered list, and both routes end in
 * updateView, which rebuilds or keeps the page, sizes it and sets the arrows. The current and
 * previous offers live in OfferBase and the content transform in OfferPopup, so the popup and the
 * carousel share them. With no page to show the panel switches itself off, and the holder switches
 * it on again.
 */
#include "game/offers/OfferShopPanel.h"

#include <algorithm>

#include "engine/canvas/Image.h"
#include "game/board/FieldController.h"
#include "game/core/Tools.h"
#include "game/economy/ShopController.h"
#include "game/offers/Offer.h"
#include "game/offers/OfferPopup.h"
#include "game/offers/OffersController.h"
#include "game/offers/ProgressionOffer.h"
#include "game/offers/ProgressionOfferPanel.h"

OfferShopPanel* OfferShopPanel::instance() {
    return s().instance.get();
}

void OfferShopPanel::Awake() {
    s().instance = this;
}

void OfferShopPanel::OnDestroy() {
    // A newer panel may have registered already; only the registered one may clear the entry.
    if (s().instance.get() == this) s().instance = nullptr;
}

void OfferShopPanel::OnEnable() {
    setOffer();
}

void OfferShopPanel::refresh() {
    OfferShopPanel* panel = instance();
    // A hidden panel needs no update, since OnEnable picks an offer when it shows.
    if (panel && panel->gameObject()->activeInHierarchy()) panel->setOffer();
}

bool OfferShopPanel::IsDisplayable(OfferBase* offer) {
    return offer && offer->Status() == OfferStatus::Active && !offer->offerShopPanelPrefab.empty() &&
           offer->gameMode() == FieldController::Mode();
}

std::vector<OfferBase*> OfferShopPanel::displayable() {
    std::vector<OfferBase*> out;
    for (OfferBase* offer : OffersController::offers())
        if (IsDisplayable(offer)) out.push_back(offer);
    return out;
}

void OfferShopPanel::setOffer() {
    const auto list = displayable();
    // The offer current until now is passed along because updateView compares prevOffer() with the
    // new one to decide whether the page must be rebuilt.
    OfferBase::setInstances(OfferBase::instance(), list.empty() ? nullptr : list.front());
    updateView();
}

void OfferShopPanel::nextOfferClick() {
    const auto list = displayable();
    const auto at = std::find(list.begin(), list.end(), OfferBase::instance());
    // An offer no longer listed gives 0, so the click goes to the first one. With three offers,
    // index 1 moves to 2, while index 2 gives 3 and stays put.
    const std::size_t i = at == list.end() ? 0 : static_cast<std::size_t>(at - list.begin()) + 1;
    if (i < list.size()) OfferBase::instance(list[i]);
    updateView();
}

void OfferShopPanel::prevOfferClick() {
    const auto list = displayable();
    const auto at = std::find(list.begin(), list.end(), OfferBase::instance());
    if (at != list.end() && at != list.begin()) OfferBase::instance(*(at - 1));
    updateView();
}

void OfferShopPanel::updateView() {
    updateView(OfferBase::instance());
}

void OfferShopPanel::updateView(OfferBase* offer) {
    // Cleared first so that a transform left by the popup or an earlier page is not mistaken for
    // this one; a tiered page leaves it null.
    OfferPopup::offerTr(nullptr);
    engine::GameObject* holder = content();
    if (!holder) return;
    // The missing-child test also covers an unchanged offer whose page was never built. For a null
    // offer DisplayOffer returns false, which hides the holder.
    if (OfferBase::prevOffer() != offer || !holder->child("Offer")) {
        if (engine::GameObject* old = holder->child("Offer")) engine::DestroyImmediate(old);
        holder->SetActive(DisplayOffer(offer));
    } else if (engine::GameObject* page = holder->child("Offer")) {
        OfferPopup::offerTr(&page->transform());
    }
    auto* single = dynamic_cast<Offer*>(offer);
    if (single && OfferPopup::offerTr()) {
        OfferPopup::setupView(OfferPopup::offerTr(), single);
        setContentHeight(kPageHeight);
    } else if (dynamic_cast<ProgressionOffer*>(offer)) {
        setContentHeight(kPageHeight);
    } else {
        setContentHeight(0);
    }
    const auto list = displayable();
    const auto at = std::find(list.begin(), list.end(), offer);
    const bool listed = offer && at != list.end();
    // With three offers, index 0 shows only the next arrow, 1 shows both and 2 only the previous
    // one. An unlisted offer shows neither.
    const std::size_t index = listed ? static_cast<std::size_t>(at - list.begin()) : 0;
    if (nextButton) nextButton->SetActive(listed && index + 1 < list.size());
    if (prevButton) prevButton->SetActive(listed && index > 0);
    Tools::changeVerticalContentHeight(&transform(), 50);
    // with no page the carousel hides, so the shop's list closes up over it; it opens again for it
    if (!holder->activeSelf()) gameObject()->SetActive(false);
    // Comes last, because the sections depend on the height and visibility settled above.
    ShopController::layoutSections(gameObject()->parent());
}

void OfferShopPanelHolder::OnEnable() {
    // The holder does this because an inactive panel cannot wake through its own OnEnable.
    if (!panel || panel->gameObject()->activeSelf()) return;
    for (OfferBase* offer : OffersController::offers())
        if (OfferShopPanel::IsDisplayable(offer)) {
            panel->gameObject()->SetActive(true);  // and it shows its first offer
            return;
        }
}

void OfferShopPanel::setContentHeight(float height) {
    if (engine::GameObject* holder = content()) holder->transform().sizeDelta = {0, height};
}

bool OfferShopPanel::DisplayOffer(OfferBase* offer) {
    engine::GameObject* page = InstantiatePanel(offer);
    if (!page) return false;
    if (dynamic_cast<Offer*>(offer)) {
        OfferPopup::offerTr(&page->transform());
        return true;
    }
    // A tiered page is set up here, once per copy; a single-price page is set up by updateView on
    // each call.
    if (auto* tiered = dynamic_cast<ProgressionOffer*>(offer)) {
        if (auto* panel = page->GetComponent<ProgressionOfferPanel>()) panel->Setup(tiered);
        return true;
    }
    return false;
}

engine::GameObject* OfferShopPanel::InstantiatePanel(OfferBase* offer) {
    if (!offer) return nullptr;
    engine::GameObject* tpl = OfferBase::templateAt(offer->offerShopPanelPrefab);
    engine::GameObject* holder = content();
    if (!tpl || !holder) return nullptr;
    auto* page = engine::Instantiate(tpl, holder);
    // updateView finds the page again by this name.
    page->setName("Offer");
    page->transform().StretchToParent();
    // the page's backdrop lets taps through to the carousel's arrows and the shop's scroll
    if (engine::GameObject* bg = page->child("Bg"))
        for (auto* image : bg->GetComponentsInChildren<engine::Image>(true)) image->raycastTarget = false;
    return page;
}
