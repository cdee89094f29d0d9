#include "game/offers/OfferItem.h"

#include <algorithm>
#include <limits>

#include "game/board/Item.h"
#include "game/offers/BlackFriday.h"

OfferItem::OfferItem(ItemType currencyType_, std::string currencySprite_, int count_, bool isModified)
    : count(count_),
      currencyType(currencyType_),
      currencySprite(std::move(currencySprite_)),
      isModified_(isModified) {}

void OfferItem::fromJson(OfferItem& line, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "count", line.count);
    line.item = in.ref<Item>(j, "item");
    in.field(j, "currencyType", line.currencyType);
    in.field(j, "currencySprite", line.currencySprite);
}

OfferItem OfferItem::IncreaseGemsCurrency(const OfferItem& line) {
    // in 64 bits: a count near the top of the range must not overflow on the way
    const auto boosted = static_cast<long long>(line.count) * 13 / 10;
    const int count = static_cast<int>(
        std::clamp<long long>(boosted, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return OfferItem(line.currencyType, line.currencySprite, count, true);
}

std::vector<OfferItem> OfferItem::Actualize(const std::vector<OfferItem>& lines) {
    const bool sale = BlackFriday::Instance().IsActive();
    std::vector<OfferItem> out;
    out.reserve(lines.size());
    // An item line keeps its item: its currency kind is only the default it was given, not a gem line.
    for (const auto& line : lines)
        out.push_back(sale && !line.item && line.currencyType == ItemType::Gem ? IncreaseGemsCurrency(line) : line);
    return out;
}
