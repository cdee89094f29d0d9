#pragma once
#include "game/offers/OfferTierView.h"
#include "game/ui/ElementsProvider.h"

// The tier views of the tiered offer's popup.
class TiersPovider : public ElementsProvider<OfferTierView> {};
