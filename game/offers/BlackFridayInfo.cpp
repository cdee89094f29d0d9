/*
 * Switches a game object on or off by scanning the items of the offer's tiers, and sets up the
 * timer view only when switching on. A null offer switches it off.
 */
#include "game/offers/BlackFridayInfo.h"

#include "engine/core/GameObject.h"
#include "game/core/TimerView.h"
#include "game/offers/BlackFriday.h"
#include "game/offers/Offer.h"

void BlackFridayInfo::Refresh(Offer* offer) {
    bool boosted = false;
    if (offer && BlackFriday::Instance().IsActive() && !offer->IsBlackFridaySpecial())
        for (auto& tier : offer->Tiers())
            for (const OfferItem& line : tier->Data().Items()) boosted = boosted || line.IsModified();
    gameObject()->SetActive(boosted);
    if (boosted && _timerView) _timerView->Setup(BlackFriday::Instance().timer());
}
