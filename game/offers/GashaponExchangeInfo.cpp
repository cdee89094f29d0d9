/*
 * Loads an exchange entry from JSON and carries out its purchase. Granting and the picture lookup
 * go through the gashapon_grant functions that the machine's prizes use too.
 */
#include "game/offers/GashaponExchangeInfo.h"

#include "game/board/Item.h"
#include "game/core/JSManager.h"
#include "game/economy/Currency.h"
#include "game/offers/GashaponRewardInfo.h"
#include "game/progression/Furniture.h"

void GashaponExchangeInfo::fromJson(GashaponExchangeInfo& info, const nlohmann::json& j,
                                    engine::DataAssetReader& in) {
    in.field(j, "gashaType", info.gashaType);
    info.item = in.ref<Item>(j, "item");
    in.field(j, "count", info.count);
    in.field(j, "furnTaskId", info.furnTaskId);
    in.field(j, "furnIndex", info.furnIndex);
    in.field(j, "price", info.price);
}

bool GashaponExchangeInfo::Exchange() const {
    // Ownership is tested before the spend, because grant marks furniture as bought without
    // checking whether it was owned.
    if (gashaType == GashaponRewardType::Furniture && !Furniture::IsFurnNew(furnTaskId, furnIndex)) {
        JSManager::OpenModel("TipsUI", "您已经拥有该家具");
        return false;
    }
    // The spend doubles as the balance check, so grant may only run after it has returned true.
    if (!Currency::SpendGashaponPiece(price, "")) {
        JSManager::OpenModel("TipsUI", "扭蛋碎片不足");
        return false;
    }
    gashapon_grant::grant(gashaType, item, count, furnTaskId, furnIndex, "GashaponExchange");
    return true;
}

std::string GashaponExchangeInfo::GetIcon() const {
    return gashapon_grant::icon(gashaType, item, furnTaskId, furnIndex);
}
