#include "game/economy/Price.h"

std::optional<OfferIAPId> Price::Iap() const {
    return _type == PriceType::Iap ? std::optional<OfferIAPId>(_iapId) : std::nullopt;
}

std::optional<std::uint32_t> Price::VideoPrice() const {
    return _type == PriceType::Ads ? std::optional<std::uint32_t>(_video) : std::nullopt;
}
