/*
 * Recolours the amount after each base refresh, depending on the line's modified flag.
 */
#include "game/offers/OfferItemView.h"

#include "engine/canvas/Text.h"

void OfferItemView::RefreshCurrencyView() {
    ItemView::RefreshCurrencyView();
    if (_text) _text->color = _offerItem.IsModified() ? _blackFridayColor : _regularColor;
}
