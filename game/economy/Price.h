#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/DataAssetReader.h"

#include "game/economy/PriceType.h"
#include "game/offers/OfferIAPId.h"

// The price of an offer tier: a real-money product, a number of videos, or nothing.
class Price {
public:
    Price() = default;
    Price(PriceType type, OfferIAPId iapId, std::uint32_t video)
        : _type(type), _iapId(iapId), _video(video) {}

    static Price CreateRealMoneyPrice(OfferIAPId iapId) { return Price(PriceType::Iap, iapId, 0); }
    // {"type": "Iap", "iapId": "offer10"}, {"type": "Ads", "video": 2} or {"type": "Free"}.
    static void fromJson(Price& price, const nlohmann::json& j, engine::DataAssetReader& in);

    PriceType Type() const { return _type; }
    // The product of a real-money price, none otherwise.
    std::optional<OfferIAPId> Iap() const;
    // The videos of a video price, none otherwise.
    std::optional<std::uint32_t> VideoPrice() const;

private:
    PriceType _type = PriceType::Free;
    OfferIAPId _iapId = OfferIAPId::offer1;
    std::uint32_t _video = 0;
};
