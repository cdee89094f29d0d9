/*
 * Builds an offer's sale label and writes it to the text component; a null offer leaves the old
 * text.
 */
#include "game/offers/OfferLabelView.h"

#include "game/core/TextUtil.h"
#include "game/offers/OfferBase.h"

std::string OfferLabelView::text(OfferBase& offer) {
    const int v = offer.SaleValue().value_or(1);
    return TextUtil::Format(offer.IsBlackFridaySpecial() ? "{0}%" : "x{0}", v);
}

void OfferLabelView::Setup(OfferBase* offer) {
    if (offer && _text) _text->text = text(*offer);
}
