#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/DataAssetReader.h"
#include "game/board/ItemType.h"

class Item;

// One reward line of offers, the golden pass, tournaments and achievements: a board item times count,
// or, without an item, a currency times count. Every consumer tests `item` first.
class OfferItem {
public:
    int count = 1;
    Item* item = nullptr;
    ItemType currencyType = ItemType::Gem;
    std::string currencySprite;  // resource path of the currency's picture

    OfferItem() = default;
    OfferItem(ItemType currencyType, std::string currencySprite, int count, bool isModified);

    static void fromJson(OfferItem& line, const nlohmann::json& j, engine::DataAssetReader& in);

    // The line was raised by the sale's gem boost.
    bool IsModified() const { return isModified_; }
    void IsModified(bool on) { isModified_ = on; }

    // A new gem line of count x 13 / 10 (truncated), marked modified; the line itself is not changed.
    static OfferItem IncreaseGemsCurrency(const OfferItem& line);
    // The lines as they are granted now: while the sale runs every gem line (no item) is boosted.
    static std::vector<OfferItem> Actualize(const std::vector<OfferItem>& lines);

private:
    bool isModified_ = false;
};
