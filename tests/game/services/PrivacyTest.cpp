#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/device/Clocks.h"
#include "engine/device/DeviceServices.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/AttributionSink.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/services/AdController.h"
#include "game/services/AppsFlyerController.h"
#include "game/services/PrivacyController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using engine::AnalyticsSinkStandIn;
using engine::AttributionSinkStandIn;
using engine::PublisherSdkStandIn;

namespace {

class PrivacyTest : public testing_support::GameFixture {
protected:
    // Has to be set before the app starts. Tests that want a player who has already agreed set it
    // back to true first.
    void SetUp() override { consented = false; }
    engine::Prefs& prefs() { return app->prefs(); }
    // Looks the popup up again on each call, so it still works after a restart has built a new
    // one. The game must be booted, as the result is used unchecked.
    static engine::GameObject* popup() { return UIController::popups().find("PrivacyPopup")->gameObject(); }
    static engine::GameObject* part(const std::string& path) { return popup()->child("Tween/" + path); }
    static bool shown() { return popup()->activeSelf(); }
    // A failed assertion ends this helper but not the calling test, so the path is printed to show
    // which tap went wrong. The 0.3 s give the popup time to react or close.
    void tap(const std::string& path) {
        ASSERT_TRUE(testing_support::tapObject(*app, part(path))) << path;
        app->advance(0.3);
    }
    // A fresh save that boots, with the popup slid in and the first room's fade over.
    void bootFresh() {
        boot();
        app->advance(1.5);
    }
};

TEST_F(PrivacyTest, ANewPlayerIsAskedAndNothingLeavesBeforeTheConfirm) {
    bootFresh();
    ASSERT_TRUE(shown());
    EXPECT_FALSE(prefs().HasKey("PRIVACY_CONFIRMED")) << "showing the popup answers nothing";
    EXPECT_EQ(part("Header/Title")->GetComponent<engine::Text>()->text, "Privacy");
    EXPECT_EQ(part("OkButton/Text")->GetComponent<engine::Text>()->text, "Agree");
    EXPECT_FALSE(part("Tracking/Toggle")->GetComponent<engine::Toggle>()->isOn())
        << "tracking is not pre-ticked";

    // The game goes on behind the popup, but the services wait.
    app->advance(11);
    // Eleven seconds are past the ten after which the retention event falls due, so an empty list
    // means that it was held and not merely early.
    EXPECT_TRUE(AnalyticsSinkStandIn::current().events.empty());
    EXPECT_TRUE(AttributionSinkStandIn::current().events.empty()) << "the retention event waits too";
    EXPECT_FALSE(AdController::started());
    int paid = 0;
    AdController::giveReward() = [&] { ++paid; };
    // Asked for before the consent: no ad opens and no reward is paid.
    AdController::ShowRewarded("coin_mfzs");
    app->advance(2);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(PublisherSdkStandIn::current().adsOpenedFor("coin_mfzs"), 0);

    // Ticked before the confirm, because the answer is read when the button is tapped; it comes
    // back below as the Idfa flag.
    tap("Tracking/Toggle");
    tap("OkButton");
    EXPECT_FALSE(shown());
    EXPECT_EQ(prefs().GetInt("PRIVACY_CONFIRMED", 0), 1);
    EXPECT_TRUE(AdController::started());
    EXPECT_TRUE(engine::Log::Contains("-----PrivacyController okClick idfa True"));
    // What waited goes out in its order, then the confirm itself.
    const auto& events = AnalyticsSinkStandIn::current().events;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "InitScene");
    const engine::AnalyticsEvent* confirmed = AnalyticsSinkStandIn::current().last("PrivacyConfirmed");
    ASSERT_NE(confirmed, nullptr);
    EXPECT_TRUE(confirmed->param("Idfa")->asFlag());
    // The addresses are compared, so the confirm has to be the very last entry and not just one
    // with the same content.
    EXPECT_EQ(&events.back(), confirmed);
    // The whole list is compared: the held retention event goes out once and brings nothing else
    // with it.
    EXPECT_EQ(AttributionSinkStandIn::current().events, std::vector<std::string>{"af_retention_0"});

    // Now the ads play, and the next start asks nothing.
    AdController::giveReward() = [&] { ++paid; };
    // The count is still 0 from the refused request, so the 1 below can come from this video
    // alone.
    AdController::ShowRewarded("coin_mfzs");
    app->advance(1.2);
    EXPECT_EQ(paid, 1);
    restart();
    app->advance(0.3);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(AdController::started());
}

TEST_F(PrivacyTest, ClosingThePopupGivesNoConsentAndItAsksAgainNextStart) {
    bootFresh();
    tap("Header/CloseButton");
    EXPECT_FALSE(shown());
    // A missing key and a stored 0 both read as no consent here.
    EXPECT_EQ(prefs().GetInt("PRIVACY_CONFIRMED", 0), 0);
    EXPECT_FALSE(AdController::started());
    app->advance(1);
    EXPECT_TRUE(AnalyticsSinkStandIn::current().events.empty());

    restart();
    // The same wait as after a fresh boot, so the popup has slid in before its button is tapped.
    app->advance(1.5);
    EXPECT_TRUE(shown());
    // Confirmed without touching the toggle. Consent and tracking are separate answers, so the
    // event goes out with a false flag.
    tap("OkButton");
    const engine::AnalyticsEvent* confirmed = AnalyticsSinkStandIn::current().last("PrivacyConfirmed");
    ASSERT_NE(confirmed, nullptr);
    EXPECT_FALSE(confirmed->param("Idfa")->asFlag());
}

TEST_F(PrivacyTest, TheLinksOpenThePolicyAndTheAgreement) {
    bootFresh();
    tap("PrivacyLink");
    EXPECT_EQ(PublisherSdkStandIn::current().privacyPagesOpened, 1);
    // Shows that the two links are not swapped: the first tap opened the policy and nothing else.
    EXPECT_EQ(PublisherSdkStandIn::current().agreementPagesOpened, 0);
    EXPECT_TRUE(engine::Log::Contains("Link click: privacy-policy"));
    tap("AgreementLink");
    EXPECT_EQ(PublisherSdkStandIn::current().agreementPagesOpened, 1);
    EXPECT_TRUE(shown()) << "reading a page leaves the question open";
}

TEST_F(PrivacyTest, ARetentionEventGoesOutTenSecondsIntoTheStartOfItsDay) {
    consented = true;
    // Days 0, 7, 10, 15 and 30 have an event. Day 12 has none, and 35 shows that the steps of five
    // do not go on past 30.
    struct Case {
        int day;
        const char* sent;
    } cases[] = {{0, "af_retention_0"},   {7, "af_retention_7"},   {10, "af_retention_10"}, {12, nullptr},
                 {15, "af_retention_15"}, {30, "af_retention_30"}, {31, nullptr},           {35, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        start();
        // With no zone offset the local date equals the UTC date, so the day difference does not
        // depend on the machine.
        engine::Clocks::SetZoneOffsetSeconds(0);
        engine::Clocks::SetUtcNow(engine::DateTime(2026, 2, 1, 9, 0, 0, engine::DateTimeKind::Utc));
        // Puts the install at 12:00 on its day while the start is at 09:00. For day 7 that is 6
        // days and 21 hours, yet the event for 7 is expected, so calendar dates count and not full
        // 24-hour spans. On day 0 the install even lies three hours ahead.
        const engine::DateTime installed =
            engine::Clocks::Now().AddDays(-c.day).AddHours(3);  // later in its day
        prefs().SetString("INSTALL_DATE", installed.ToString("dd-MM-yyyy HH:mm:ss"));
        ASSERT_TRUE(runUntilScene("0_Main"));
        app->advance(9.5);
        EXPECT_TRUE(AttributionSinkStandIn::current().events.empty())
            << "a start that ends within 10 s sends nothing";
        // Takes the run from 9.5 to 10.5 s, across the ten-second mark.
        app->advance(1);
        if (c.sent)
            EXPECT_EQ(AttributionSinkStandIn::current().events, std::vector<std::string>{c.sent});
        else
            EXPECT_TRUE(AttributionSinkStandIn::current().events.empty());
        stop();
    }
}

TEST_F(PrivacyTest, TheDeviceIdentifiersAndTheReviewPrompt) {
    consented = true;
    boot();
    app->runFrames(2);
    EXPECT_EQ(AppsFlyerController::VENDOR_IDENTIFIER(), engine::DeviceServices::deviceUniqueIdentifier());
    EXPECT_EQ(AppsFlyerController::ADVERTISING_IDENTIFIER(), engine::DeviceServices::state().advertisingId);
    EXPECT_TRUE(engine::Log::Contains("-----IDFA on Start: "));

    // Asked for first on the platform the test starts with, where the request ends in a log line
    // and the count stays 0.
    IOSReviewRequest::RequestReview();
    EXPECT_TRUE(
        engine::Log::Contains("Native iOS review request wasn't performed due to incompatible platform."));
    EXPECT_EQ(engine::DeviceServices::state().reviewsRequested, 0);
    engine::Application::SetPlatform(engine::Application::RuntimePlatform::IPhonePlayer);
    // The platform and the store review are both switched on before the second request, which then
    // counts as one.
    engine::DeviceServices::state().storeReview = true;
    IOSReviewRequest::RequestReview();
    EXPECT_EQ(engine::DeviceServices::state().reviewsRequested, 1);
}

}  // namespace
