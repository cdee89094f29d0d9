/*
 * Loads gem packs from the config and works out how many gems a pack gives right now. The plain
 * amount, the first-purchase bonus and the sale bonus are separate candidates, each computed from
 * the plain amount, so bonuses do not add up. The best candidate is chosen anew on each call, as
 * purchases and the sale window change it.
 */
#include "game/economy/Product.h"

#include <nlohmann/json.hpp>

#include "game/core/L.h"
#include "game/economy/IAPController.h"
#include "game/offers/BlackFriday.h"
#include "game/offers/OffersController.h"

std::optional<std::string> Product::Tag() const {
    // A tag of nothing but whitespace counts as no tag.
    if (_tagText.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    return L::s(_tagText);
}

std::vector<::Amount> Product::GetAmounts() const {
    std::vector<::Amount> out{::Amount::CreateOriginal(_amount)};
    // With slot 2 as the highest bought, packs 1 and 2 get no such bonus while pack 3 and above
    // still do.
    if (IAPController::maxBoughtGemsSlot() < _slotIndex)
        out.push_back(::Amount::CreateFirstPurchase(_amount, kFirstPurchaseBonus));
    if (BlackFriday::Instance().IsActive()) {
        const int rate = OffersController::offerRate();
        for (const BlackFridaySetting& b : _blackFriday)
            if (b._range.Contains(rate)) {
                out.push_back(::Amount::CreateBlackFriday(_amount, b._percentage));
                // The first matching setting wins, so the order in the config matters where ranges
                // overlap.
                break;
            }
    }
    return out;
}

::Amount Product::Amount() const {
    // Never empty, as the plain amount is put in first, so front() is valid.
    const std::vector<::Amount> all = GetAmounts();
    ::Amount best = all.front();
    for (const ::Amount& a : all)
        if (a.Current() > best.Current()) best = a;
    return best;
}

void Product::BlackFridaySetting::fromJson(BlackFridaySetting& b, const nlohmann::json& j,
                                           engine::DataAssetReader& in) {
    in.record(j, "_range", b._range);
    in.field(j, "_percentage", b._percentage);
}

void Product::fromJson(Product& p, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "_slotIndex", p._slotIndex);
    in.field(j, "_iapId", p._iapId);
    in.field(j, "_amount", p._amount);
    in.field(j, "_price", p._price);
    in.field(j, "_icon", p._icon);
    in.field(j, "_tagText", p._tagText);
    p._blackFriday = in.records<BlackFridaySetting>(j, "_blackFriday");
}

void ProductsConfig::fromJson(ProductsConfig& c, const nlohmann::json& j, engine::DataAssetReader& in) {
    c._products = in.records<Product>(j, "_products");
}
