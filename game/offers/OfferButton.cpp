/*
 * Binds an offer's button to its tap, texts and countdown. Whoever makes the copy sets the offer,
 * and onField for a board cell, before Start reads them; Update then refreshes the time.
 */
#include "game/offers/OfferButton.h"

#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/core/L.h"
#include "game/core/Timer.h"
#include "game/core/Tools.h"
#include "game/offers/OfferBase.h"
#include "game/offers/OfferExtensions.h"
#include "game/offers/OfferLabelView.h"

void OfferButton::click() {
    if (offer_) OfferExtensions::Show(offer_);
}

void OfferButton::Start() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        // Earlier bindings are cleared so that one tap calls click once.
        button->onClick.ClearBound();
        button->onClick.Bind(this, [](OfferButton& self) { self.click(); });
    }
    if (offer_ && titleText) titleText->text = L::s(offer_->title);
    for (auto& label : _labels)
        if (label) label->Setup(offer_);
    applyLook();
    started_ = true;
    // An OnEnable that came before Start did nothing, as started_ was false, so the pop-in is
    // played from here. Later enables play it directly.
    OnEnable();
}

void OfferButton::applyLook() {
    // Side column copies keep the template's own look.
    if (!onField) return;
    for (const char* name : {"Bg", "ForButton"})
        if (auto* go = gameObject()->child(name)) go->SetActive(false);
    for (const char* name : {"ForField", "ForField2"})
        if (auto* go = gameObject()->child(name)) go->SetActive(true);
}

void OfferButton::OnEnable() {
    if (!onField || !started_) return;
    // The button grows from a fifth of its size to full in half a second, overshooting slightly.
    transform().localScale = {0.2f, 0.2f, 1};
    engine::Tween::Scale(&transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
}

void OfferButton::Update() {
    if (!offer_ || !timerText) return;
    // With no countdown the last text stays.
    if (Timer* t = offer_->timer.get()) timerText->text = Tools::getTimeStr(t->timer);
}
