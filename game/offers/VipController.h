#pragma once
#include <string>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// VIP status, one stored flag ("VIP", 0/1). While it holds the energy cap is 100 higher, five more
// inventory slots exist and the golden pass's VIP rewards can be claimed. The status changes only
// through setVip, which the VIP offer's purchase calls.
class VipController : public engine::Behaviour {
public:
    static VipController* instance();

    // Read once, then cached; a write stores it.
    static bool vip();
    static void vip(bool on);

    // Sets the status and applies or takes back its effects. Every call with true adds five inventory
    // slots and every call with false removes five, whatever the status was.
    static void setVip(bool v);
    // Brings the energy cap in line with the status: 100 more while VIP.
    static void setVipFeatures();

    // The VIP popups come with VIP's own work; until then they never show.
    // After a completed task, when its conditions hold.
    static void showPopupAfterTask() {}
    // From a button; src names it for the statistics.
    static void showPopup(const std::string& src) { (void)src; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct State {
        engine::Ref<VipController> instance;
        bool vip_ = false;
        bool vipDefined_ = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
