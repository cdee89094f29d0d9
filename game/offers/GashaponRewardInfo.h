#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/DataAssetReader.h"
#include "game/offers/GashaponRewardType.h"

class Item;

// One prize of a capsule machine.
class GashaponRewardInfo {
public:
    GashaponRewardType gashaType = GashaponRewardType::Item;
    Item* item = nullptr;     // the item, or the currency's item (its type is the currency)
    int count = 0;            // items or currency units; infinite energy: periods of 5 minutes
    std::string furnTaskId;   // Furniture: the story task whose piece it is
    int furnIndex = 0;        // Furniture: the variant
    int piecePrice = 0;       // Furniture: pieces given instead when the variant is owned already
    int weight = 0;           // the draw weight; 0 is never drawn

    static void fromJson(GashaponRewardInfo& info, const nlohmann::json& j, engine::DataAssetReader& in);

    // Furniture: the variant becomes owned, or its pieces are paid when it was owned already.
    // Currency: added (infinite energy as time). Item: count copies into the storage box.
    void TakeReward() const;
    // The picture: the furniture variant's, or the item's; "" when there is none.
    std::string GetIcon() const;
    // For log lines.
    std::string ToString() const;
};

// The one grant of a prize or an exchange entry; owned furniture is the caller's to handle.
namespace gashapon_grant {
void grant(GashaponRewardType type, Item* item, int count, const std::string& furnTaskId, int furnIndex,
           const std::string& src);
// The picture of a prize or exchange entry.
std::string icon(GashaponRewardType type, const Item* item, const std::string& furnTaskId, int furnIndex);
}  // namespace gashapon_grant
