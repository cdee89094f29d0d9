/*
 * Loads machine prizes and gives them out, and holds the grant and picture functions shared with
 * the piece exchange. TakeReward settles duplicate furniture itself and passes the rest to
 * gashapon_grant::grant. That function branches on the prize type: furniture is marked as bought,
 * currency is added to its balance, and items go to storage.
 */
#include "game/offers/GashaponRewardInfo.h"

#include "engine/core/Log.h"
#include "game/board/Item.h"
#include "game/board/ItemType.h"
#include "game/board/StorageController.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/economy/Currency.h"
#include "game/progression/Furniture.h"
#include "game/progression/FurnitureInfo.h"
#include "game/progression/TasksController.h"

void GashaponRewardInfo::fromJson(GashaponRewardInfo& info, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "gashaType", info.gashaType);
    info.item = in.ref<Item>(j, "item");
    in.field(j, "count", info.count);
    in.field(j, "furnTaskId", info.furnTaskId);
    in.field(j, "furnIndex", info.furnIndex);
    in.field(j, "piecePrice", info.piecePrice);
    in.field(j, "weight", info.weight);
}

void GashaponRewardInfo::TakeReward() const {
    // This must come before grant, which does not look at ownership. A duplicate with a piecePrice
    // of 30 adds 30 pieces and leaves the furniture as it is.
    if (gashaType == GashaponRewardType::Furniture && !Furniture::IsFurnNew(furnTaskId, furnIndex)) {
        Currency::AddGashaponPiece(piecePrice, "GashaponReward");
        return;
    }
    gashapon_grant::grant(gashaType, item, count, furnTaskId, furnIndex, "GashaponReward");
}

std::string GashaponRewardInfo::GetIcon() const {
    return gashapon_grant::icon(gashaType, item, furnTaskId, furnIndex);
}

std::string GashaponRewardInfo::ToString() const {
    switch (gashaType) {
        case GashaponRewardType::Item:
            return "Item: " + (item ? item->id : std::string()) + "x" + std::to_string(count);
        case GashaponRewardType::Currency:
            return "Currency: " + (item ? ItemTypeNames::ToString(item->type) : std::string()) + "x" +
                   std::to_string(count);
        case GashaponRewardType::Furniture:
            return "Furniture: " + furnTaskId + ";index " + std::to_string(furnIndex);
    }
    // Reached only if gashaType holds a number outside the three enumerators.
    return "";
}

namespace gashapon_grant {

void grant(GashaponRewardType type, Item* item, int count, const std::string& furnTaskId, int furnIndex,
           const std::string& src) {
    switch (type) {
        case GashaponRewardType::Furniture:
            Furniture::SetBuyed(furnTaskId, furnIndex);
            return;
        case GashaponRewardType::Currency:
            // The item's type decides which currency is credited, so without an item of a currency
            // type there is nothing to add to.
            if (!item || !Item::isCurrency(item->type)) {
                engine::Log::Error("capsule prize of currency kind without a currency item; nothing given");
                return;
            }
            if (item->type == ItemType::InfiniteEnergy2) {
                // The count is in periods of 300 seconds: a count of 3 adds 900 seconds, or 15
                // minutes. Both kinds of infinite energy are announced with the same event.
                Currency::AddInfiniteEnergyTime2(count * 300);
                EventManager::GetInstance().DispatchEvent(CustomEventType::INFINITE);
            } else if (item->type == ItemType::InfiniteEnergy) {
                Currency::AddInfiniteEnergyTime(count * 300);
                EventManager::GetInstance().DispatchEvent(CustomEventType::INFINITE);
            } else {
                Currency::Add(item->type, count, src, false);
            }
            return;
        case GashaponRewardType::Item:
            if (!item) return;
            // Each call stores one copy, so a count of zero or less adds nothing.
            for (int i = 0; i < count; ++i) StorageController::addItem(item);
            return;
    }
}

std::string icon(GashaponRewardType type, const Item* item, const std::string& furnTaskId, int furnIndex) {
    if (type != GashaponRewardType::Furniture) return item ? item->sprite() : std::string();
    auto& furniture = TasksController::furnitureDic();
    auto it = furniture.find(furnTaskId);
    // The index comes from data and is checked before the cast below, which would turn a negative
    // number into a huge one. A failed lookup gives an empty name, which
    // GashaponRewardUI::ShowItem reports in the log.
    if (it == furniture.end() || !it->second || furnIndex < 0 ||
        furnIndex >= static_cast<int>(it->second->icons.size()))
        return "";
    return it->second->icons[static_cast<std::size_t>(furnIndex)];
}

}  // namespace gashapon_grant
