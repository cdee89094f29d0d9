/*
 * Fills the offer popup with a copy of the offer's prefab and handles its closing. Setup reuses
 * the content when prevOffer() is the same offer, and otherwise replaces it, then hands it to
 * OfferView. The content's transform sits in app-wide state that the shop carousel also writes, so
 * Setup points it at the popup's own child before using it.
 */
#include "game/offers/OfferPopup.h"

#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/board/GameUI.h"
#include "game/offers/Offer.h"
#include "game/offers/OfferButton.h"
#include "game/offers/OfferView.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

namespace {
bool active(const char* name) {
    Popup* p = UIController::popups().find(name);
    return p && p->gameObject()->activeSelf();
}
}  // namespace

engine::Transform* OfferPopup::offerTr() {
    engine::GameObject* go = s().offerTr.get();
    return go ? &go->transform() : nullptr;
}

void OfferPopup::offerTr(engine::Transform* t) {
    s().offerTr = t ? t->gameObject() : nullptr;
}

void OfferPopup::Setup(Offer* offer) {
    if (!offer) return;
    if (active("LeaderboardPopup")) UIController::hidePopup("LeaderboardPopup");
    Popup* popup = gameObject()->GetComponent<Popup>();
    engine::GameObject* tween = popup && popup->tween ? popup->tween.get() : gameObject();
    engine::GameObject* existing = tween->child("Offer");
    if (OfferBase::prevOffer() == offer) {
        offerTr(existing ? &existing->transform() : nullptr);
    } else {
        // Removed at once, so the child lookup by name finds the new copy and not the old content.
        if (existing) engine::DestroyImmediate(existing);
        offerTr(nullptr);
    }
    // The same offer can still lack content here, for instance when it was last shown in the shop
    // and the popup has no "Offer" child.
    if (OfferBase::prevOffer() != offer || !offerTr()) {
        engine::GameObject* tpl = OfferBase::templateAt(offer->offerPopupPrefab);
        if (!tpl) {
            engine::Log::Error("Offer " + offer->id + " has no popup content");
            return;
        }
        auto* copy = engine::Instantiate(tpl, tween);
        copy->setName("Offer");
        offerTr(&copy->transform());
    }
    setupView(offerTr(), offer);
    if (engine::Transform* content = offerTr())
        if (engine::GameObject* close = content->gameObject()->child("CloseButton"))
            if (auto* button = close->GetComponent<engine::Button>()) {
                // Reused content still carries the binding of its last show; without clearing it,
                // one tap would run hide() twice.
                button->onClick.ClearBound();
                button->onClick.Bind(this, [](OfferPopup& self) { self.hide(); });
            }
}

void OfferPopup::setupView(engine::Transform* content, Offer* offer) {
    if (!content) return;
    if (auto* view = content->gameObject()->GetComponent<OfferView>()) view->Setup(offer);
}

bool OfferPopup::openedFromField() {
    GameUI* board = GameUI::instance();
    return board && board->gameObject()->activeInHierarchy() && !active("ShopPopup");
}

void OfferPopup::hide() {
    if (openedFromField())
        UIController::showPopup("OfferClosePopup");
    else
        UIController::hidePopup("OfferPopup");
}

void OfferPopup::remove() {
    for (const char* name : {"OfferClosePopup", "OfferPopup", "ProgressionOfferPopup"})
        if (active(name)) UIController::hidePopup(name);
    OfferBase* offer = OfferBase::instance();
    if (!offer) return;
    if (OfferButton* board = offer->offerOnFieldButton.get()) engine::Destroy(board->gameObject());
    offer->offerOnFieldButton = nullptr;
    // OffersController::Init skips initOnField for cell 100, so it does not bring the button back.
    offer->cellId(100);
}
