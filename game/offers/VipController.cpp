#include "game/offers/VipController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/board/InventoryController.h"
#include "game/core/Debuger.h"
#include "game/core/SaveController.h"
#include "game/economy/Currency.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

namespace {
// A popup rebuilds its views when it is enabled again.
void reenable(Popup* popup) {
    if (!popup) return;
    popup->gameObject()->SetActive(false);
    popup->gameObject()->SetActive(true);
}

void refreshIfOpen(const char* name) {
    Popup* popup = UIController::popups().find(name);
    if (popup && popup->gameObject()->activeSelf()) reenable(popup);
}
}  // namespace

VipController* VipController::instance() {
    return s().instance.get();
}

bool VipController::vip() {
    auto& st = s();
    if (!st.vipDefined_) {
        st.vip_ = engine::App::current().prefs().GetInt("VIP", 0) == 1;
        st.vipDefined_ = true;
    }
    return st.vip_;
}

void VipController::vip(bool on) {
    s().vip_ = on;
    s().vipDefined_ = true;
    SaveController::save("VIP", on ? 1 : 0);
}

void VipController::setVipFeatures() {
    Currency::refreshMaxEnergy();
}

void VipController::setVip(bool v) {
    Debuger::Log(std::string("setVip: ") + (v ? "True" : "False"));
    vip(v);
    setVipFeatures();
    if (v) {
        UIController::hidePopup("VipPopup");
        UIController::hidePopup("EnergyPopup");
        if (Currency::GetValue(ItemType::Energy) < 200) Currency::SetValue(ItemType::Energy, 200);
        InventoryController::addSlots(5);
        refreshIfOpen("GoldenPassPopup");
    } else {
        InventoryController::removeSlots(5);
    }
    refreshIfOpen("InventoryPopup");
}

void VipController::Awake() {
    s().instance = this;
}

// The automatic VIP offers and the window's platform texts come with the VIP window.
void VipController::Start() {
    setVipFeatures();
}

void VipController::OnDestroy() {
    if (s().instance.get() == this) s().instance = nullptr;
}
