/*
 * Holds the VIP flag, applies its effects and keeps the records for the automatic offers. The
 * flag, date and count are read from prefs on first use, cached in one shared State and saved on
 * each write. A purchase goes through buyVip to setVip, which stores the flag and then brings
 * energy, inventory slots and open popups in line. Requests to show the offer only record their
 * origin for from() to return.
 */
#include "game/offers/VipController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Clocks.h"
#include "game/board/InventoryController.h"
#include "game/core/Debuger.h"
#include "game/core/SaveController.h"
#include "game/economy/Currency.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/BaseSprite.h"
#include "game/ui/Popup.h"
#include "game/ui/TipsUI.h"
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
    // A closed popup is left alone, since switching it off and on would open it.
    if (popup && popup->gameObject()->activeSelf()) reenable(popup);
}
}  // namespace

VipController* VipController::instance() {
    return s().instance.get();
}

bool VipController::vip() {
    auto& st = s();
    // Whether the flag was read is tracked apart from its value, because false is a valid answer.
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
    // a second purchase or a repeated call must not give or take the slots again
    const bool changed = vip() != v;
    vip(v);
    // The energy cap depends on the status, so this has to follow the write.
    setVipFeatures();
    if (v) {
        UIController::hidePopup("VipPopup");
        UIController::hidePopup("EnergyPopup");
        // Energy is only raised here: 150 becomes 200, while 230 stays.
        if (Currency::GetValue(ItemType::Energy) < 200) Currency::SetValue(ItemType::Energy, 200);
        if (changed) InventoryController::addSlots(5);
        refreshIfOpen("GoldenPassPopup");
    } else {
        if (changed) InventoryController::removeSlots(5);
    }
    // Comes last, so an open inventory is rebuilt after its slots have changed, in either
    // direction.
    refreshIfOpen("InventoryPopup");
}

void VipController::buyVip() {
    if (vip()) {
        engine::Log::Error("VIP bought again: the player is VIP already, nothing more is granted");
        UIController::hidePopup("VipPopup");
        return;
    }
    setVip(true);
    BaseSprite::Show<TipsUI>("You are VIP now!");
}

void VipController::Awake() {
    s().instance = this;
}

void VipController::Start() {
    setVipFeatures();
    if (!vip() && AnalyticsController::UG_VIP() == 0 && AnalyticsController::SESSIONS_COUNT() > 1)
        s().from = "AutoShownOnStartGame";
    if (androidText) androidText->SetActive(true);
    if (iOSText) iOSText->SetActive(false);
}

const std::string& VipController::from() {
    return s().from;
}

void VipController::showPopup(const std::string& from_) {
    s().from = from_;
}

engine::DateTime VipController::autoShownDate() {
    auto& st = s();
    if (!st.autoShownDateDefined) {
        const std::string stored = engine::App::current().prefs().GetString("VIP_AUTO_SHOWN_DATE", "2021-01-01");
        // Text that cannot be parsed falls back to the same day as the default, so a damaged entry
        // does not block the automatic offer.
        if (!engine::DateTime::TryParse(stored, st.autoShownDate))
            st.autoShownDate = engine::DateTime(2021, 1, 1, 0, 0, 0, engine::DateTimeKind::Local);
        st.autoShownDateDefined = true;
    }
    return st.autoShownDate;
}

void VipController::autoShownDate(engine::DateTime date) {
    s().autoShownDate = date;
    s().autoShownDateDefined = true;
    SaveController::save("VIP_AUTO_SHOWN_DATE", date.ToString());
}

int VipController::shownCount() {
    if (s().shownCount == -1) s().shownCount = engine::App::current().prefs().GetInt("VIP_AUTO_SHOWN_COUNT", 0);
    return s().shownCount;
}

void VipController::shownCount(int value) {
    s().shownCount = value;
    SaveController::save("VIP_AUTO_SHOWN_COUNT", value);
}

void VipController::showPopupAfterTask() {
    if (vip()) return;
    const int group = AnalyticsController::UG_VIP();
    const engine::DateTime now = engine::Clocks::Now();
    // Counts elapsed time and not calendar days: after an install at 18:00 on Monday, one day is
    // reached at 18:00 on Tuesday.
    const double days = (now - AnalyticsController::installDate()).TotalDays();
    if (group == 1 && now.Date() != autoShownDate().Date() && days >= 1) {
        // The coroutine needs an enabled controller; without one no date is stored, so a later
        // task on the same day can try again.
        if (VipController* controller = instance(); controller && controller->isActiveAndEnabled())
            controller->StartCoroutine(controller->showAfterTaskLater());
    }
    if (group == 2 && shownCount() == 0 && days >= 2) {
        s().from = "AutoShownAfterTask2";
        // The saved count keeps this branch from running again, in later sessions too.
        shownCount(1);
    }
}

engine::Routine VipController::showAfterTaskLater() {
    co_await engine::WaitForSeconds(1);
    showPopup("AutoShownAfterTask");
    // The day alone is enough, as showPopupAfterTask compares only dates.
    autoShownDate(engine::Clocks::Now().Date());
}

void VipController::OnDestroy() {
    // Another controller may have registered itself in Awake since, and its entry must stay.
    if (s().instance.get() == this) s().instance = nullptr;
}
