/*
 * Fills a shop page from a tiered offer, skipping each widget that is not set, and makes the
 * page's button show that offer.
 */
#include "game/offers/ProgressionOfferPanel.h"

#include "game/core/L.h"
#include "game/core/TimerView.h"
#include "game/offers/OfferExtensions.h"
#include "game/offers/ProgressionOffer.h"
#include "game/ui/ProgressionBar.h"

void ProgressionOfferPanel::Setup(ProgressionOffer* progression) {
    if (!progression) return;
    if (_titleText) _titleText->text = L::s(progression->title);
    if (ProgressionBar* bar = _bar.get()) ProgressionBarExtensions::Setup(*bar, *progression);
    if (_timer) _timer->Setup(progression->timer.get());
    if (engine::Button* button = _claimButton.get()) {
        // Setup can run again on the same page, so the earlier handler goes before the new one is
        // bound.
        button->onClick.ClearBound();
        button->onClick.Bind(this, [progression](ProgressionOfferPanel&) { OfferExtensions::Show(progression); });
    }
}
