#pragma once
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/time/DateTime.h"

// VIP status, one stored flag ("VIP", 0/1). While it holds the energy cap is 100 higher, five more
// inventory slots exist and the golden pass's VIP rewards can be claimed. The status changes only
// through setVip, which the VIP offer's purchase calls.
class VipController : public engine::Behaviour {
public:
    // The product row that buys VIP; the grant path calls buyVip for it.
    static constexpr std::string_view kProductId = "vip";

    static VipController* instance();

    // Read once, then cached; a write stores it.
    static bool vip();
    static void vip(bool on);

    // Sets the status and applies or takes back its effects. The five inventory slots follow the
    // status: they come when it starts and go when it ends, once each.
    static void setVip(bool v);
    // Brings the energy cap in line with the status: 100 more while VIP.
    static void setVipFeatures();
    // The VIP product granted (paid, restored or redeemed): VIP starts and the player is told. A VIP
    // pays for nothing more, so a second grant only closes the window.
    static void buyVip();

    // Editor-set: the window's texts for this platform and the other one.
    engine::Ref<engine::GameObject> androidText;
    engine::Ref<engine::GameObject> iOSText;

    // Where the latest request to show the VIP offer came from ("MainButton", "GoldenPass",
    // "AutoShownOnStartGame", "AutoShownAfterTask", "AutoShownAfterTask2"); the VIP window reads it.
    static const std::string& from();
    // Records a request to show the VIP offer; it opens no window.
    static void showPopup(const std::string& from_);
    // After a completed task: the automatic VIP offer of the player's group, at most once a local day
    // (a day after the install) or once ever (two days after it).
    static void showPopupAfterTask();

    // "VIP_AUTO_SHOWN_DATE" (default 2021-01-01) and "VIP_AUTO_SHOWN_COUNT" (default 0).
    static engine::DateTime autoShownDate();
    static void autoShownDate(engine::DateTime date);
    static int shownCount();
    static void shownCount(int value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine showAfterTaskLater();

    struct State {
        std::string from;
        bool autoShownDateDefined = false;
        engine::DateTime autoShownDate;
        int shownCount = -1;  // -1: not read yet
        engine::Ref<VipController> instance;
        bool vip_ = false;
        bool vipDefined_ = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
