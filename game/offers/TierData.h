/*
 * Carries one tier's price, items and background, either read from JSON or put together by the
 * constructor when an offer builds a tier with adjusted items. The accessors return references
 * into the object, so they hold only as long as it does.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "game/economy/Price.h"
#include "game/offers/OfferItem.h"

// One tier as authored: what it costs, what it gives, and its background picture.
class TierData {
public:
    TierData() = default;
    TierData(::Price price, std::vector<OfferItem> items, std::string background)
        : _pice(price), _items(std::move(items)), _background(std::move(background)) {}

    // {"price": {...}, "items": [...], "background": "..."}
    static void fromJson(TierData& data, const nlohmann::json& j, engine::DataAssetReader& in) {
        in.record(j, "price", data._pice);
        data._items = in.records<OfferItem>(j, "items");
        in.field(j, "background", data._background);
    }

    // The type is written ::Price because this accessor's name hides it inside the class.
    const ::Price& Price() const { return _pice; }
    const std::vector<OfferItem>& Items() const { return _items; }
    const std::string& Background() const { return _background; }

private:
    ::Price _pice;
    std::vector<OfferItem> _items;
    std::string _background;
};
