/*
 * Reads a price from a data asset and exposes the purchase id or the video count only when the
 * price is of that type, otherwise nothing.
 */
#include "game/economy/Price.h"

std::optional<OfferIAPId> Price::Iap() const {
    return _type == PriceType::Iap ? std::optional<OfferIAPId>(_iapId) : std::nullopt;
}

std::optional<std::uint32_t> Price::VideoPrice() const {
    return _type == PriceType::Ads ? std::optional<std::uint32_t>(_video) : std::nullopt;
}

void Price::fromJson(Price& price, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "type", price._type);
    in.field(j, "iapId", price._iapId);
    // Read as signed first, so -3 becomes 0 and not a huge unsigned number.
    int video = 0;
    in.field(j, "video", video);
    price._video = video > 0 ? static_cast<std::uint32_t>(video) : 0;
}
