/*
 * Answers whether a variant is owned and saves a purchase, both through Furniture's records.
 */
#include "game/progression/FurnitureVariant.h"

#include "game/progression/Furniture.h"

void FurnitureVariant::fromJson(FurnitureVariant& v, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "priceType", v.priceType);
    in.field(j, "price", v.price);
}

bool FurnitureVariant::getAvailable(const std::string& taskId, int variantId) {
    // A free variant returns before the record is read.
    if (priceType == PriceType::Free) return true;
    available_ = Furniture::GetBuyed(taskId, variantId);
    availableSet_ = true;
    return available_;
}

void FurnitureVariant::setAvailable(const std::string& taskId, int variantId) {
    available_ = true;
    availableSet_ = true;
    Furniture::SetBuyed(taskId, variantId);
}

FurnitureVariant FurnitureVariant::Copy() const {
    // The ownership flags are left out, so a copy starts as not owned and asks the record for
    // itself.
    FurnitureVariant copy;
    copy.priceType = priceType;
    copy.price = price;
    return copy;
}
