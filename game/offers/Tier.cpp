/*
 * Passes a status change to the tier's owner and, on a claim, grants currencies before telling the
 * listeners.
 */
#include "game/offers/Tier.h"

#include "game/economy/Currency.h"

void Tier::Status(TierStatus value) {
    if (value == Status()) return;
    // Written first, so listeners that read Status() during the event already see Claimed.
    if (_setter) _setter(value);
    if (value != TierStatus::Claimed) return;
    ClaimCurrencies();
    Claimed.Invoke(*this);
}

void Tier::ClaimCurrencies() {
    auto [source, purchased] = GetCurrencyData();
    for (const auto& line : data_.Items())
        if (!line.item) Currency::Add(line.currencyType, line.count, source, purchased);
}

std::pair<std::string, bool> Tier::GetCurrencyData() const {
    const auto& price = data_.Price();
    if (auto iap = price.Iap()) return {OfferIAPIdNames::ToString(*iap), true};
    if (price.VideoPrice()) return {"video_tier", false};
    return {"free_tier", false};
}
