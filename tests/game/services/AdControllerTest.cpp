#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/AttributionSink.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/core/AudioController.h"
#include "game/scenes/SceneParts.h"
#include "game/services/AdButton.h"
#include "game/services/AdController.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using engine::PublisherSdkStandIn;

namespace {

PublisherSdkStandIn& sdk() {
    return PublisherSdkStandIn::current();
}
std::vector<std::string>& attribution() {
    return engine::AttributionSinkStandIn::current().events;
}

class AdControllerTest : public testing_support::GameFixture {
protected:
    // The whole game is booted for each test, because adButton() hangs its button on the main
    // canvas and musicMuted() reads the live audio controller.
    void SetUp() override { boot(); }
    engine::Prefs& prefs() { return app->prefs(); }
    static bool musicMuted() { return AudioController::instance()->gameplayMusic->mute; }
    // A video for a reward that counts how often it was paid.
    void offer(const std::string& placement) {
        // The reward goes in before the request, since ShowRewarded takes the placement alone and
        // pays through this shared callback. A later offer() replaces a reward that is still
        // waiting.
        AdController::giveReward() = [this] { ++paid; };
        AdController::ShowRewarded(placement);
    }
    // Runs of the reward since the test began; the table test sets it back to 0 for each case.
    int paid = 0;
    // An ad button on the main canvas, as the scenes make them: its text and its overlay "Inactive".
    static AdButton* adButton(const std::string& placement, float y) {
        engine::GameObject* canvas = UIController::instance()->canvasUI->gameObject();
        auto* b = scene_parts::button(placement + "Button", canvas, {0.5f, 0.5f}, {0, y}, {400, 160},
                                      scene_parts::kButton, "Watch ad");
        // The component is added first and its fields are filled afterwards, so no frame may run
        // between here and the return.
        auto* ad = b->gameObject()->AddComponent<AdButton>();
        ad->button = b;
        ad->ADName = placement;
        ad->timerText = b->gameObject()->child("Text")->GetComponent<engine::Text>();
        auto* overlay = scene_parts::stretched("Inactive", b->gameObject());
        // Hidden from the start, so that an active overlay later shows that the ad button switched
        // it on.
        overlay->SetActive(false);
        ad->inactive = overlay;
        return ad;
    }
};

TEST_F(AdControllerTest, ARewardIsPaidOnceAfterAWatchedVideoAndNeverOtherwise) {
    using End = PublisherSdkStandIn::AdEnd;
    // In each script the 2 is the second at which the end comes: the check at 1.9 s sees no
    // payment, the one at 2.4 s sees the outcome. The last number is how often that end is
    // reported, so a payment made per report would give 2 in the second case.
    struct Case {
        const char* what;
        PublisherSdkStandIn::AdScript script;
        int paid;
        bool counted;
    } cases[] = {
        {"watched", {true, End::Watched, 2, 1}, 1, true},
        {"the end reported twice", {true, End::Watched, 2, 2}, 1, true},
        {"skipped", {true, End::Skipped, 2, 1}, 0, false},
        {"failed", {true, End::Failed, 2, 2}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sdk().ads["coin_mfzs"] = c.script;
        paid = 0;
        const int watchedBefore = AdController::rewardedWatched();
        // Far above the 10 tested below, so a restart of the timer shows. It is set in every case
        // because a watched video before has already sent it back to the start.
        AdController::setRewardedTimer(200);
        offer("coin_mfzs");
        EXPECT_TRUE(AdController::playing());
        EXPECT_TRUE(musicMuted()) << "the gameplay music is muted while the video plays";
        app->advance(1.9);
        EXPECT_EQ(paid, 0) << "nothing before the end";
        app->advance(0.5);
        EXPECT_EQ(paid, c.paid);
        EXPECT_FALSE(musicMuted());
        EXPECT_FALSE(AdController::playing());
        EXPECT_FALSE(AdController::giveReward()) << "the reward is used or dropped, never kept";
        EXPECT_EQ(AdController::rewardedWatched(), watchedBefore + (c.counted ? 1 : 0));
        EXPECT_EQ(prefs().GetInt("REWARDED_WATCHED", 0), AdController::rewardedWatched());
        // One comparison checks both directions: a counted video must bring the timer under 10,
        // and a skipped or failed one must leave it high.
        EXPECT_EQ(AdController::rewardedTimer() < 10, c.counted) << "only a watched video starts the delay";
        // Another second gives a repeated end report time to pay again, should it be able to.
        app->advance(1);
        EXPECT_EQ(paid, c.paid) << "and nothing later";
    }
}

TEST_F(AdControllerTest, APlacementNotReadyOrAVideoAlreadyPlayingShowsNothing) {
    sdk().ads["shop_mfzs"].ready = false;
    offer("shop_mfzs");
    EXPECT_FALSE(AdController::playing());
    EXPECT_EQ(sdk().adsOpenedFor("shop_mfzs"), 0);
    EXPECT_TRUE(AdController::giveReward()) << "the caller's reward stays as it was set";
    app->advance(3);
    EXPECT_EQ(paid, 0);

    // This replaces the reward left over from the refused shop video, so the single payment below
    // belongs to the gift video.
    offer("gift_mfzs");
    offer("gift_mfzs");  // a second tap while the first plays
    // The second request neither opens another ad nor adds a payment, although it set the reward
    // anew while the first video was playing.
    EXPECT_EQ(sdk().adsOpenedFor("gift_mfzs"), 1);
    app->advance(1.5);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdControllerTest, TheDelayOfTheUserGroupHoldsTheNextVideoBackAndCountsDownOnTheButtons) {
    AdController::setRewardedDelay(120);
    offer("add_energy_mfzs");
    app->advance(1.2);
    ASSERT_EQ(paid, 1);

    // An ad button counts the delay down on its text.
    AdButton* ad = adButton("add_energy_mfzs", 0);
    engine::GameObject* overlay = ad->inactive.get();
    // The text shows the time left cut down to whole seconds. A little over 119 s remain of the
    // 120 here, which reads as 1m 59s.
    app->runFrames(2);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(ad->timerText->text, "1m 59s");

    // The delay counts game time in fixed steps.
    app->advance(110);
    while (AdController::rewardedTimer() < 119) app->runFrames(1);
    // The loop above stops at the first frame that reaches 119, so this request falls inside the
    // last second of the delay.
    offer("add_energy_mfzs");
    EXPECT_FALSE(AdController::playing()) << "119 s after the last video";
    EXPECT_TRUE(overlay->activeSelf());
    // Less than a whole second is left, so the text already reads 0s while the overlay still
    // covers the button.
    EXPECT_EQ(ad->timerText->text, "0s");
    while (AdController::rewardedTimer() < 120) app->runFrames(1);
    // One more frame lets the button notice that the delay has run out and put its title back.
    app->runFrames(1);
    EXPECT_EQ(ad->timerText->text, "Watch ad") << "the title is back";
    EXPECT_FALSE(overlay->activeSelf());
    offer("add_energy_mfzs");
    EXPECT_TRUE(AdController::playing()) << "at 120 s";
}

TEST_F(AdControllerTest, WatchedVideosFeedTheAttributionCounts) {
    sdk().channelName = "common";  // watched at once
    // The event depends on the total after the video, which is before + 1: 4 becomes 5 and sends,
    // 14 becomes 15 and does not. 110 sends nothing either, so the tens do not go on past 100.
    struct Case {
        int before;
        const char* sent;
    } cases[] = {
        {4, "af_adwatch_5"}, {9, "af_adwatch_10"}, {99, "af_adwatch_100"}, {14, nullptr}, {109, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + 1);
        AdController::setRewardedWatched(c.before);
        // The video raises this to 101, a day count without an event, so the list compared below
        // can hold the total's event alone.
        prefs().SetInt("REWARDED_WATCHED_0", 100);  // out of the day counts
        attribution().clear();
        offer("coin_mfzs");
        app->advance(0.2);
        if (c.sent)
            EXPECT_EQ(attribution(), std::vector<std::string>{c.sent});
        else
            EXPECT_TRUE(attribution().empty());
    }

    // The day counts: the install day, the day after, and no later day.
    AdController::setRewardedWatched(200);
    // The total starts at 200 here and the five videos take it to 201 through 205, none of which
    // sends an event of its own. A null key means that neither day counter may move.
    struct Day {
        int day, before;
        const char* key;
        const char* sent;
    } days[] = {{0, 4, "REWARDED_WATCHED_0", "af_adday0_5"},
                {0, 29, "REWARDED_WATCHED_0", "af_adday0_30"},
                {0, 34, "REWARDED_WATCHED_0", nullptr},
                {1, 9, "REWARDED_WATCHED_1", "af_adday1_10"},
                {2, 4, nullptr, nullptr}};
    // Read once, before the clock is moved. Adding the days to the moved clock instead would pile
    // them up, and the last case would land on day 3 rather than day 2.
    const engine::DateTime start = engine::Clocks::UtcNow();
    for (const Day& d : days) {
        SCOPED_TRACE(std::to_string(d.day) + " days after the install, " + std::to_string(d.before + 1) +
                     " videos");
        engine::Clocks::SetUtcNow(start.AddDays(d.day));
        // Both counters are written in each round, so nothing from an earlier day carries over and
        // the day 2 case can expect two zeros.
        prefs().SetInt("REWARDED_WATCHED_0", d.day == 0 ? d.before : 0);
        prefs().SetInt("REWARDED_WATCHED_1", d.day == 1 ? d.before : 0);
        attribution().clear();
        offer("coin_mfzs");
        app->advance(0.2);
        if (d.sent)
            EXPECT_EQ(attribution(), std::vector<std::string>{d.sent});
        else
            EXPECT_TRUE(attribution().empty());
        // The counter rises even when no event goes out: 34 becomes 35 in silence.
        if (d.key) {
            EXPECT_EQ(prefs().GetInt(d.key, 0), d.before + 1);
        } else {
            EXPECT_EQ(prefs().GetInt("REWARDED_WATCHED_0", 0), 0);
            EXPECT_EQ(prefs().GetInt("REWARDED_WATCHED_1", 0), 0);
        }
    }
}

TEST_F(AdControllerTest, TheFirstSixWinsOnlyCountThenEveryRequestReachesTheAdService) {
    // One short of the six wins that are counted without an ad.
    prefs().SetInt("levelNum", 5);
    AdController::ShowInterstitial("level_up");
    EXPECT_EQ(prefs().GetInt("levelNum", 0), 5)
        << "a level-up before the seventh win neither shows nor counts";
    AdController::ShowInterstitial("level_win");
    EXPECT_EQ(prefs().GetInt("levelNum", 0), 6);
    EXPECT_EQ(sdk().adsOpenedFor("level_win"), 0);
    // With levelNum at 6 both kinds of request go through, and the win no longer raises the
    // number.
    AdController::ShowInterstitial("level_up");
    AdController::ShowInterstitial("level_win");
    EXPECT_EQ(sdk().adsOpenedFor("level_up"), 1);
    EXPECT_EQ(sdk().adsOpenedFor("level_win"), 1);
    EXPECT_EQ(prefs().GetInt("levelNum", 0), 6);
    EXPECT_FALSE(sdk().adsOpened.back().withCallback) << "the ad service decides alone";
}

TEST_F(AdControllerTest, ATapOnAnAdButtonWhoseVideoIsNotReadyShowsAFloatingTextThatRisesAndGoes) {
    sdk().ads["box_mfzs"].ready = false;
    AdButton* ad = adButton("box_mfzs", -300);
    engine::Button* b = ad->button.get();
    engine::GameObject* overlay = ad->inactive.get();
    auto* hidden = b->gameObject()->AddComponent<CheckAd>();
    (void)hidden;
    app->runFrames(1);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "CheckAd hides a button whose video is not ready";
    // Showing the button again makes CheckAd look again, so its check is not a single one at
    // creation.
    b->gameObject()->SetActive(true);
    app->runFrames(1);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "each time it is shown";
    // Without this the button would be hidden again and the tap below would have nothing to hit.
    engine::Destroy(hidden);
    b->gameObject()->SetActive(true);
    // Earlier frames may have switched the overlay on already; clearing it makes the next check
    // speak for the frames that follow.
    overlay->SetActive(false);
    app->runFrames(2);
    EXPECT_TRUE(overlay->activeSelf()) << "not ready at set-up";
    // Cleared once more, so that the tap itself has to bring the overlay back.
    overlay->SetActive(false);

    ASSERT_TRUE(testing_support::tapObject(*app, b->gameObject()));
    EXPECT_TRUE(overlay->activeSelf());
    // Searches the children afresh on each call and matches the start of the name, so a copy with
    // a suffix counts too.
    auto floating = [&] {
        std::vector<engine::GameObject*> out;
        for (auto& c : b->gameObject()->children())
            if (c->name().rfind("NotLoadedAdText", 0) == 0) out.push_back(c.get());
        return out;
    };
    ASSERT_EQ(floating().size(), 1u);
    // A plain pointer, good only while the text lives. After the second advance below it must not
    // be used, as the object is gone by then.
    engine::GameObject* text = floating()[0];
    EXPECT_EQ(text->GetComponentInChildren<engine::Text>()->text, "The video is not ready yet");
    EXPECT_GE(text->transform().localPosition().y, 60) << "it starts just above the button's centre";
    EXPECT_LT(text->transform().localPosition().y, 70);
    app->advance(1.5);
    EXPECT_GT(text->transform().localPosition().y, 60);
    app->advance(1.6);
    EXPECT_TRUE(floating().empty()) << "removed once it has risen, after 3 s";
}

TEST_F(AdControllerTest, ASecondControllerGoesAndTheFirstKeepsItsState) {
    AdController* first = AdController::instance();
    // A value to recognise: if the second controller reset or reloaded the shared state as it
    // woke, the 7 would be lost.
    AdController::setRewardedWatched(7);
    auto* second = engine::GameObject::Create("AdController2")->AddComponent<AdController>();
    // The reference turns false once the object is destroyed, which the plain pointer in second
    // could not show.
    engine::Ref<engine::GameObject> secondObject = second->gameObject();
    app->runFrames(2);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(AdController::instance(), first);
    EXPECT_EQ(AdController::rewardedWatched(), 7);
}

}  // namespace
