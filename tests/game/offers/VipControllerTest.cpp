#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/board/InventoryController.h"
#include "engine/device/Clocks.h"
#include "game/economy/Currency.h"
#include "game/services/AnalyticsController.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/VipController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"

namespace {

class VipGame : public testing_support::GameFixture {
protected:
    engine::Prefs& prefs() { return app->prefs(); }
};

TEST_F(VipGame, TheStatusMovesTheEnergyCapEnergyAndSlots) {
    boot();
    struct Case {
        const char* what;
        bool before;
        int cap, energy;
        bool vip;
        int capAfter, energyAfter, slotsChange;
        bool pass = false;
    } cases[] = {
        {"becoming VIP", false, 100, 150, true, 200, 200, 5},
        {"becoming VIP with the pass bought", false, 125, 250, true, 225, 250, 5, true},
        {"VIP again: the cap and the slots stay", true, 200, 200, true, 200, 200, 0},
        {"losing VIP with the pass bought", true, 225, 90, false, 125, 90, -5, true},
        {"losing VIP again: the slots stay", false, 100, 90, false, 100, 90, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        VipController::vip(c.before);
        Currency::setMaxEnergy(c.cap);
        GoldenPassController::setIsBought(c.pass);
        Currency::SetValue(ItemType::Energy, c.energy);
        const int slots = InventoryController::slotsCount();
        VipController::setVip(c.vip);
        EXPECT_EQ(VipController::vip(), c.vip);
        EXPECT_EQ(prefs().GetInt("VIP", -1), c.vip ? 1 : 0);
        EXPECT_EQ(Currency::maxEnergy(), c.capAfter);
        EXPECT_EQ(Currency::GetValue(ItemType::Energy), c.energyAfter);
        EXPECT_EQ(InventoryController::slotsCount(), slots + c.slotsChange);
    }
}

TEST_F(VipGame, BecomingVipClosesTheOfferAndTheEnergyPopupAndRefreshesTheOpenPass) {
    boot();
    for (const char* name : {"VipPopup", "EnergyPopup", "GoldenPassPopup"}) UIController::showPopup(name);
    app->advance(1);
    int passEnabled = 0;
    struct Counter : engine::Behaviour {
        int* count = nullptr;
        void OnEnable() override {
            if (count) ++*count;
        }
    };
    auto* pass = UIController::popups().find("GoldenPassPopup");
    ASSERT_NE(pass, nullptr);
    pass->gameObject()->AddComponent<Counter>()->count = &passEnabled;

    VipController::setVip(true);
    app->advance(1);
    EXPECT_FALSE(UIController::popups().find("VipPopup")->gameObject()->activeSelf());
    EXPECT_FALSE(UIController::popups().find("EnergyPopup")->gameObject()->activeSelf());
    EXPECT_TRUE(pass->gameObject()->activeSelf());
    EXPECT_EQ(passEnabled, 1);  // enabled again, so its views rebuild
}

TEST_F(VipGame, TheCapAtStartFollowsTheStoredStatusAndPass) {
    struct Case {
        bool vip, pass;
        int cap;
    } cases[] = {{false, false, 100}, {true, false, 200}, {false, true, 125}, {true, true, 225}};
    for (auto& c : cases) {
        start();
        app->prefs().SetInt("VIP", c.vip ? 1 : 0);
        app->prefs().SetInt("GOLDEN_PASS", c.pass ? 1 : 0);
        ASSERT_TRUE(runUntilScene("0_Main"));
        app->runFrames(2);  // the VIP component's first frame changes nothing more
        EXPECT_EQ(Currency::maxEnergy(), c.cap) << "vip " << c.vip << ", pass " << c.pass;
    }
}

TEST_F(VipGame, TheAutomaticOfferAfterATaskComesOnceADayFromTheSecondDayOn) {
    start();
    engine::Clocks::SetZoneOffsetSeconds(0);
    ASSERT_TRUE(runUntilScene("0_Main"));
    const engine::DateTime install = AnalyticsController::installDate();
    auto at = [&](double hours) {
        engine::Clocks::SetZoneOffsetSeconds(0);
        engine::Clocks::SetUtcNow(engine::DateTime(install.AddHours(hours).Ticks(), engine::DateTimeKind::Utc));
    };
    struct Case {
        const char* what;
        double hoursAfterInstall;
        bool recorded;
    } cases[] = {
        {"within the first day", 23, false},
        {"a day after the install", 25, true},
        {"again the same day", 25.5, false},
        {"the next day", 49, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        VipController::showPopup("MainButton");
        at(c.hoursAfterInstall);
        VipController::showPopupAfterTask();
        app->advance(0.9);
        EXPECT_EQ(VipController::from(), "MainButton");  // a second later
        app->advance(0.2);
        EXPECT_EQ(VipController::from(), c.recorded ? "AutoShownAfterTask" : "MainButton");
    }
    EXPECT_EQ(VipController::autoShownDate(), engine::Clocks::Now().Date());
    // never for a VIP
    VipController::vip(true);
    VipController::showPopup("MainButton");
    at(100);
    VipController::showPopupAfterTask();
    app->advance(2);
    EXPECT_EQ(VipController::from(), "MainButton");
}

}  // namespace
