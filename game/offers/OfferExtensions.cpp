#include "game/offers/OfferExtensions.h"

#include "game/offers/Offer.h"
#include "game/offers/OfferPopup.h"
#include "game/offers/ProgressionOffer.h"
#include "game/offers/ProgressionOfferPopup.h"
#include "game/ui/Window.h"

void OfferExtensions::Show(OfferBase* offer) {
    if (!offer) return;
    offer->shown = true;
    OfferBase::instance(offer);
    if (auto* single = dynamic_cast<Offer*>(offer))
        Window<Offer*, OfferPopup>::Instance().Show(single);
    else if (auto* tiered = dynamic_cast<ProgressionOffer*>(offer))
        // its button would otherwise open nothing: its tiers show in their own popup
        Window<ProgressionOffer*, ProgressionOfferPopup>::Instance().Show(tiered);
}
