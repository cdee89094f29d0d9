/*
 * Follows VIP status through a running game: bought with a payment, restored, redeemed, switched
 * directly or read at start, with the energy cap, energy, inventory slots and popups checked after
 * it. The window tests tap the real buttons and advance time between taps, because popups and the
 * pay service answer only as frames run. Tests of the effects call setVip, which carries them out,
 * and use vip(bool) just to put a starting status in place. Slots are compared with a count taken
 * beforehand, while the cap and the energy are compared with fixed numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/InventoryController.h"
#include "engine/device/Clocks.h"
#include "game/core/CSVLoader.h"
#include "game/core/ShopDiamondCSV.h"
#include "game/economy/Currency.h"
#include "game/economy/IAPController.h"
#include "game/services/AnalyticsController.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/VipController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PackageWindows.h"
#include "tests/support/UiInput.h"

namespace {

using engine::GameObject;

class VipGame : public testing_support::GameFixture {
protected:
    engine::Prefs& prefs() { return app->prefs(); }
    static engine::PublisherSdkStandIn& sdk() { return engine::PublisherSdkStandIn::current(); }
    // The result of find is used at once, so the name must be that of a popup the running game
    // holds.
    static GameObject* popup(const char* name) { return UIController::popups().find(name)->gameObject(); }
    static bool open(const char* name) { return popup(name)->activeSelf(); }
    // Stricter than open: every ancestor has to be active too, and a null object counts as not
    // shown.
    static bool shown(const GameObject* go) { return go && go->activeInHierarchy(); }
    static GameObject* window(const char* path) { return popup("VipPopup")->child(std::string("Tween/") + path); }
    // Opens the VIP window from the energy popup, as a player short of energy does.
    void openFromEnergy() {
        // Each wait lets a popup finish coming in before the next tap or check. The function
        // returns void because the ASSERT macros leave it with a plain return.
        UIController::showPopup("EnergyPopup");
        app->advance(0.6);
        ASSERT_TRUE(testing_support::tapObject(*app, popup("EnergyPopup")->child("Tween/VipButton")));
        app->advance(0.6);
        ASSERT_TRUE(open("VipPopup"));
    }
    static const IAPController::Row& vipRow() {
        // Takes the row from the loaded product table, so a grant made by hand in these tests uses
        // the same data as the game.
        auto table = CSVLoader::GetCSV<IAPController::Row>();
        return *table->findFirst([](const IAPController::Row& r) { return r.ID == "vip"; });
    }
};

// The player's road: the energy popup leads to the VIP window, its pay button orders the product, and
// the pay service's answer makes the player VIP through the grant path: the cap, the energy, the slots,
// a word of thanks. A second grant of the product (a restored order, a code) gives nothing more.
TEST_F(VipGame, BoughtFromTheEnergyPopupThroughThePayServiceOnce) {
    boot();
    // Well below the cap, so that the fill to 200 shows.
    Currency::SetValue(ItemType::Energy, 30);
    const int slots = InventoryController::slotsCount();
    openFromEnergy();
    GameObject* pay = window("PayButton");
    ASSERT_TRUE(shown(pay));
    EXPECT_EQ(pay->child("Price")->GetComponent<engine::Text>()->text, "￥68");
    EXPECT_FALSE(shown(window("VipMark")));
    // The window carries a text for each platform, and just one of them may show.
    EXPECT_TRUE(shown(window("AndroidText")));
    EXPECT_FALSE(shown(window("IOSText")));

    ASSERT_TRUE(testing_support::tapObject(*app, pay));
    ASSERT_FALSE(sdk().orders.empty());
    // 302 is the pay id of the VIP product; the restored order further down comes in under the
    // same number.
    EXPECT_EQ(sdk().orders.back().payId, 302);
    EXPECT_FALSE(VipController::vip()) << "nothing before the pay service answers";
    // The answer arrives only while time advances, which is why the status could be checked as
    // unset between the order and this line.
    app->advance(1.5);
    ASSERT_TRUE(VipController::vip());
    EXPECT_EQ(prefs().GetInt("VIP", 0), 1);
    ASSERT_FALSE(IAPController::grants().empty());
    EXPECT_EQ(IAPController::grants().back().id, "vip");
    EXPECT_TRUE(IAPController::grants().back().isPurchase);
    EXPECT_FALSE(open("VipPopup"));
    EXPECT_FALSE(open("EnergyPopup"));
    EXPECT_NE(testing_support::openWindow("ui://CommonUI/TipsUI"), nullptr) << "the player is told";
    // The cap goes from 100 to 200 and the energy is filled from 30 up to it, not merely raised by
    // the difference.
    EXPECT_EQ(Currency::maxEnergy(), 200);
    EXPECT_EQ(Currency::GetValue(ItemType::Energy), 200);
    EXPECT_EQ(InventoryController::slotsCount(), slots + 5);
    app->advance(3);

    // a VIP is offered VIP no more, and the window says the player is one
    UIController::showPopup("EnergyPopup");
    app->advance(0.6);
    EXPECT_FALSE(shown(popup("EnergyPopup")->child("Tween/VipButton")));
    UIController::hidePopup("EnergyPopup");
    UIController::showPopup("VipPopup");
    app->advance(0.6);
    EXPECT_FALSE(shown(window("PayButton")));
    EXPECT_TRUE(shown(window("VipMark")));
    UIController::hidePopup("VipPopup");
    app->advance(0.6);

    // Below the cap once more, so that a second fill to 200 would show up in the checks that
    // follow.
    Currency::SetValue(ItemType::Energy, 50);
    IAPController* iap = IAPController::instance();
    // The order is still answered with Granted, although the player is VIP already and nothing is
    // added.
    EXPECT_EQ(iap->OnLostOrder(302, "T-restored"), IAPController::LostOrder::Granted);
    iap->OnPurchaseSuccess(vipRow(), false, false);  // a code for it
    EXPECT_TRUE(VipController::vip());
    EXPECT_EQ(InventoryController::slotsCount(), slots + 5);
    EXPECT_EQ(Currency::GetValue(ItemType::Energy), 50);
    EXPECT_EQ(Currency::maxEnergy(), 200);
}

TEST_F(VipGame, APaymentThatDoesNotGoThroughLeavesThePlayerWithoutVip) {
    // The status is the pay service's answer: 0 stands for a failed payment and -1 for a cancelled
    // one.
    struct Case {
        const char* what;
        int status;
    } cases[] = {{"failed", 0}, {"cancelled", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A save file for each case, so that neither starts from what the other stored.
        savePath = dir.file(std::string(c.what) + ".db");
        boot();
        // The answer for product 302 has to be in place before the pay button is tapped.
        sdk().payResults[302] = {c.status, 1, 1, true};
        const int slots = InventoryController::slotsCount();
        openFromEnergy();
        ASSERT_TRUE(testing_support::tapObject(*app, window("PayButton")));
        // Longer than the 1.5 seconds in which the successful purchase came through, so a missing
        // status means a refusal and not an answer still on its way.
        app->advance(2);
        EXPECT_FALSE(VipController::vip());
        EXPECT_EQ(prefs().GetInt("VIP", 0), 0);
        EXPECT_TRUE(open("VipPopup")) << "the window stays for another try";
        EXPECT_EQ(InventoryController::slotsCount(), slots);
        EXPECT_EQ(Currency::maxEnergy(), 100);
        stop();
    }
}

// Restored and redeemed, the product makes a player VIP just as a payment does.
TEST_F(VipGame, ARestoredOrderOrACodeForTheProductMakesThePlayerVip) {
    for (bool restored : {true, false}) {
        SCOPED_TRACE(restored ? "a restored order" : "a redeemed code");
        // Each round needs its own save: with a shared one the second would start as VIP already,
        // and its slots would not grow by 5.
        savePath = dir.file(restored ? "restored.db" : "redeemed.db");
        boot();
        const int slots = InventoryController::slotsCount();
        if (restored)
            EXPECT_EQ(IAPController::instance()->OnLostOrder(302, "T-lost"), IAPController::LostOrder::Granted);
        else
            IAPController::instance()->OnPurchaseSuccess(vipRow(), false, false);
        EXPECT_TRUE(VipController::vip());
        EXPECT_EQ(InventoryController::slotsCount(), slots + 5);
        EXPECT_EQ(Currency::maxEnergy(), 200);
        // The restored order was paid for and sets the flag. The code passes false to
        // OnPurchaseSuccess, gets the same VIP benefits and leaves the flag at 0.
        EXPECT_EQ(prefs().GetInt("FIRST_PURCHASE", 0), restored ? 1 : 0) << "only money paid counts as bought";
        stop();
    }
}

// The window opens from the popups that offer VIP, over them, and its X leaves the player where they
// were.
TEST_F(VipGame, EachWayInOpensTheWindowAndItsXLeadsBack) {
    boot();
    struct Case {
        const char* popup;
        const char* entry;
    } cases[] = {{"EnergyPopup", "Tween/VipButton"}, {"InventoryPopup", "Tween/Slots/VipCell"}};
    // Both ways in are tried in one run of the game, so each round closes its popup at the end and
    // the next starts with neither open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        UIController::showPopup(c.popup);
        app->advance(0.6);
        ASSERT_TRUE(testing_support::tapObject(*app, popup(c.popup)->child(c.entry)));
        app->advance(0.6);
        ASSERT_TRUE(open("VipPopup"));
        ASSERT_TRUE(testing_support::tapObject(*app, window("Header/CloseButton")));
        app->advance(0.6);
        EXPECT_FALSE(open("VipPopup"));
        // The popup underneath stays open when the player only looks, whereas a purchase closes
        // the energy popup together with the VIP window.
        EXPECT_TRUE(open(c.popup));
        UIController::hidePopup(c.popup);
        app->advance(0.6);
    }
    EXPECT_FALSE(VipController::vip());
}

TEST_F(VipGame, TheStatusMovesTheEnergyCapEnergyAndSlots) {
    boot();
    // Each row gives the state before, the status handed to setVip and the state after. VIP is
    // worth 100 of cap and 5 slots, and the bought pass 25 of cap.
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
        // Read after the starting state is set, because earlier rows have moved the count; the
        // table states only the change that setVip makes.
        const int slots = InventoryController::slotsCount();
        VipController::setVip(c.vip);
        EXPECT_EQ(VipController::vip(), c.vip);
        // The default of -1 tells a stored 0 from a key that was never written.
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
    // Counts how often the pass popup is enabled. The pointer is assigned only after AddComponent
    // returns, so an OnEnable that runs during the adding finds null and is not counted.
    struct Counter : engine::Behaviour {
        int* count = nullptr;
        void OnEnable() override {
            if (count) ++*count;
        }
    };
    auto* pass = UIController::popups().find("GoldenPassPopup");
    ASSERT_NE(pass, nullptr);
    // Added while the popup is already open, so its first opening is not in the count.
    pass->gameObject()->AddComponent<Counter>()->count = &passEnabled;

    VipController::setVip(true);
    app->advance(1);
    EXPECT_FALSE(UIController::popups().find("VipPopup")->gameObject()->activeSelf());
    EXPECT_FALSE(UIController::popups().find("EnergyPopup")->gameObject()->activeSelf());
    EXPECT_TRUE(pass->gameObject()->activeSelf());
    EXPECT_EQ(passEnabled, 1);  // enabled again, so its views rebuild
}

TEST_F(VipGame, TheCapAtStartFollowsTheStoredStatusAndPass) {
    // The cap is built from parts: 100 for everyone, 100 more for VIP and 25 more for the pass, so
    // a player with both starts at 225.
    struct Case {
        bool vip, pass;
        int cap;
    } cases[] = {{false, false, 100}, {true, false, 200}, {false, true, 125}, {true, true, 225}};
    for (auto& c : cases) {
        start();
        // Both flags are stored between start and the loading of the scene, so the game finds them
        // when it works out the cap.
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
    // Two rules meet here: at least a day since the install, and one offer per calendar date. For
    // an install at noon, 25 and 25.5 hours are 13:00 and 13:30 of the next day, so the second
    // gets nothing, while 49 hours falls on a new date.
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
        // Puts a known source in place first. If the automatic offer comes, it replaces this; if
        // not, the name is still there to be read.
        VipController::showPopup("MainButton");
        at(c.hoursAfterInstall);
        VipController::showPopupAfterTask();
        app->advance(0.9);
        EXPECT_EQ(VipController::from(), "MainButton");  // a second later
        // Now 1.1 seconds after the task, past the one-second delay that the check at 0.9 fell
        // short of.
        app->advance(0.2);
        EXPECT_EQ(VipController::from(), c.recorded ? "AutoShownAfterTask" : "MainButton");
    }
    EXPECT_EQ(VipController::autoShownDate(), engine::Clocks::Now().Date());
    // never for a VIP
    VipController::vip(true);
    VipController::showPopup("MainButton");
    // Two days after the last automatic offer, so the date would allow another and only the VIP
    // status holds it back.
    at(100);
    VipController::showPopupAfterTask();
    app->advance(2);
    EXPECT_EQ(VipController::from(), "MainButton");
}

}  // namespace
