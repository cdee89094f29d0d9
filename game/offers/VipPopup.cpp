/*
 * Both components read the VIP state when they are enabled, so a purchase made while a window is
 * open shows there only after refresh() or the next enabling.
 */
#include "game/offers/VipPopup.h"

#include <string>

#include "game/economy/IAPController.h"
#include "game/offers/VipController.h"

void VipPopup::OnEnable() {
    refresh();
}

void VipPopup::refresh() {
    const bool vip = VipController::vip();
    if (payButton) payButton->SetActive(!vip);
    if (vipMark) vipMark->SetActive(vip);
    if (priceText) priceText->text = IAPController::priceLabel(std::string(VipController::kProductId));
}

void VipEntry::OnEnable() {
    if (entry) entry->SetActive(!VipController::vip());
}
