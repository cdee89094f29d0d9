#include "game/offers/VipPopup.h"

#include <cmath>
#include <string>

#include "game/core/CSVLoader.h"
#include "game/core/ShopDiamondCSV.h"
#include "game/offers/VipController.h"

void VipPopup::OnEnable() {
    refresh();
}

void VipPopup::refresh() {
    const bool vip = VipController::vip();
    if (payButton) payButton->SetActive(!vip);
    if (vipMark) vipMark->SetActive(vip);
    if (!priceText) return;
    using ZQ::Scripts::module::CSV::ShopDiamondCSV;
    auto table = CSVLoader::GetCSV<ShopDiamondCSV>();
    auto row = table ? table->findFirst([](const ShopDiamondCSV& r) { return r.ID == VipController::kProductId; })
                     : nullptr;
    priceText->text = row ? "￥" + std::to_string(static_cast<int>(std::lround(row->price))) : "";
}

void VipEntry::OnEnable() {
    if (entry) entry->SetActive(!VipController::vip());
}
