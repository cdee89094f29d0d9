/*
 * Checks how popups slide in and out, when the tutorial or another popup keeps them shut, and how
 * showing and hiding them moves the publisher's banner. Tests ask for a popup through UIController
 * or on the Popup itself, advance the app's clock and read the panel's height and whether the
 * popup is open. Sounds and show events are running totals, so a test notes them first and
 * compares the difference. Slides take time, so a popup must be given time to settle before its
 * end state is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/PublisherSdk.h"
#include "engine/core/GameObject.h"
#include "game/progression/TutorialController.h"
#include "game/progression/TutorialStep.h"
#include "game/services/SDKManager.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/MainUiFixture.h"
#include "tests/support/UiInput.h"

using ui_test::MainUiTest;

namespace {

using PopupTest = MainUiTest;

TEST_F(PopupTest, SlidesInToItsRestPositionAndOutBeforeItCloses) {
    struct Case {
        bool banner;
        // Height at which the panel comes to rest: 0, or kBannerY when the popup is shown with the
        // banner.
        float rest;
    } cases[] = {{false, 0}, {true, Popup::kBannerY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner ? "with the banner" : "without the banner");
        const int sounds = popupSounds(), shows = popupShows("VariantsPopup");
        popup("VariantsPopup")->showPopup(c.banner);
        EXPECT_TRUE(open("VariantsPopup"));
        EXPECT_FLOAT_EQ(panelY("VariantsPopup"), Popup::kHiddenY) << "starts below the screen";
        // The slide is still under way after 0.1 seconds, with the panel between its hidden and
        // rest heights, and over by 0.1 + 0.15 = 0.25. The slide out is checked at the same two
        // points.
        app->advance(0.1);
        EXPECT_GT(panelY("VariantsPopup"), Popup::kHiddenY);
        EXPECT_LT(panelY("VariantsPopup"), c.rest);
        app->advance(0.15);
        EXPECT_FLOAT_EQ(panelY("VariantsPopup"), c.rest);
        EXPECT_EQ(popupSounds(), sounds + 1);
        EXPECT_EQ(popupShows("VariantsPopup"), shows + 1);

        // The second sound comes with this call and not with the end of the slide, while the popup
        // counts as open and active until the panel is down.
        UIController::hidePopup("VariantsPopup");
        EXPECT_EQ(popupSounds(), sounds + 2) << "the sound plays as the slide out starts";
        app->advance(0.1);
        EXPECT_TRUE(open("VariantsPopup")) << "open until the slide out ends";
        EXPECT_TRUE(UIController::instance()->isActivePopup());
        app->advance(0.15);
        EXPECT_FALSE(open("VariantsPopup"));
        EXPECT_FALSE(UIController::instance()->isActivePopup());
        EXPECT_FLOAT_EQ(panelY("VariantsPopup"), Popup::kHiddenY);
        EXPECT_EQ(popupShows("VariantsPopup"), shows + 1) << "closing sends nothing";
    }
}

TEST_F(PopupTest, ShownAgainDuringItsSlideOutEndsOpenAtRest) {
    UIController::showPopup("LevelPopup");
    app->advance(0.3);
    UIController::hidePopup("LevelPopup");
    app->advance(0.1);
    // The slide out is only 0.1 seconds old here. The half second that follows runs well past the
    // time it would have ended, so a slide out left running would show up as a closed popup.
    UIController::showPopup("LevelPopup");
    app->advance(0.5);
    EXPECT_TRUE(open("LevelPopup"));
    EXPECT_FLOAT_EQ(panelY("LevelPopup"), 0);
}

TEST_F(PopupTest, WithoutItsSlideItClosesAtOnceAndStillSounds) {
    Popup* p = popup("RewardPopup");
    p->noAnimate = true;
    p->showPopup();
    EXPECT_TRUE(open("RewardPopup"));
    EXPECT_FLOAT_EQ(panelY("RewardPopup"), 0) << "the panel stays where the scene put it";
    // Taken after the popup has opened, so only the closing sound is counted. No time is advanced
    // in this test: opening and closing both take effect within the call.
    const int sounds = popupSounds();
    p->hidePopup();
    EXPECT_FALSE(open("RewardPopup"));
    EXPECT_EQ(popupSounds(), sounds + 1);
}

TEST_F(PopupTest, ShowingOnePopupLeavesTheOthersOpen) {
    UIController::showPopup("ShopPopup");
    UIController::showPopup("RewardPopup");
    app->advance(0.3);
    EXPECT_TRUE(open("ShopPopup"));
    EXPECT_TRUE(open("RewardPopup"));
}

TEST_F(PopupTest, TheTutorialsMergeAndSourceStepsRefuseEveryPopupButTheTaskList) {
    // The popup asked for at each kind of step, and whether it may open. A refused popup makes no
    // sound and sends no show event.
    struct Case {
        TutorialStepType step;
        const char* popup;
        bool opens;
    } cases[] = {
        {TutorialStepType::Merge, "RewardPopup", false},
        {TutorialStepType::ClickSource, "RewardPopup", false},
        {TutorialStepType::Merge, "TasksPopup", true},
        {TutorialStepType::ClickSource, "TasksPopup", true},
        {TutorialStepType::Popup, "RewardPopup", true},
        {TutorialStepType::Click, "RewardPopup", true},
    };
    TutorialController* tutorial = TutorialController::instance();
    ASSERT_NE(tutorial, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " at step type " + std::to_string(static_cast<int>(c.step)));
        TutorialStep step;
        step.type = c.step;
        testing_support::tutorialStandsAt(step);
        // The cases mean something only while the tutorial is still running.
        ASSERT_FALSE(TutorialController::isFinish());
        const int sounds = popupSounds(), shows = popupShows(c.popup);
        UIController::showPopup(c.popup);
        app->runFrames(2);
        EXPECT_EQ(open(c.popup), c.opens);
        EXPECT_EQ(popupSounds(), sounds + (c.opens ? 1 : 0));
        EXPECT_EQ(popupShows(c.popup), shows + (c.opens ? 1 : 0));
        // Switched off directly, with no slide out to wait for, so the next case starts with the
        // popup closed.
        object(c.popup)->SetActive(false);
    }
}

TEST_F(PopupTest, BannerRulesOfTheEnergyPopupTheShopsAndTheLeaderboard) {
    // Showing: the energy popup raises the banner, the shops and the leaderboard take it down, even
    // when the tutorial refuses them.
    TutorialStep merge;
    merge.type = TutorialStepType::Merge;
    testing_support::tutorialStandsAt(merge);
    // The banner is put up first, so that the refused shop can be seen taking it down.
    SDKManager::ShowBanner();
    UIController::showPopup("ShopPopup");
    EXPECT_FALSE(open("ShopPopup"));
    EXPECT_FALSE(engine::PublisherSdkStandIn::current().bannerShown()) << "hidden although the shop stays shut";
    // Refused by the merge step as well, yet it raises the banner: the banner rule is applied
    // whether or not the popup opens.
    UIController::showPopup("EnergyPopup");
    EXPECT_TRUE(engine::PublisherSdkStandIn::current().bannerShown());
    EXPECT_FALSE(open("EnergyPopup"));
    // Removes the merge step, so it no longer stands in the way of the popups below.
    TutorialController::instance()->steps.clear();

    // Hiding a shop brings the banner back only off the board screen.
    for (const char* name : {"ShopPopup", "ShopEventPopup", "LeaderboardPopup"}) {
        SCOPED_TRACE(name);
        UIController::showPopup(name);
        EXPECT_FALSE(engine::PublisherSdkStandIn::current().bannerShown());
        UIController::hidePopup(name);  // the game starts on the room screen
        EXPECT_TRUE(engine::PublisherSdkStandIn::current().bannerShown());
    }
    // Puts the board screen up. Hiding the same shop raised the banner in the loop above and must
    // now leave it down.
    UIController::screens()["GameUI"]->gameObject()->SetActive(true);
    UIController::showPopup("ShopPopup");
    UIController::hidePopup("ShopPopup");
    EXPECT_FALSE(engine::PublisherSdkStandIn::current().bannerShown()) << "on the board screen";
    // The banner is still down from the shop, so its staying down shows that hiding this popup
    // does not raise it.
    UIController::hidePopup("VariantsPopup");
    EXPECT_FALSE(engine::PublisherSdkStandIn::current().bannerShown()) << "other popups leave it alone";
}

TEST_F(PopupTest, TheLeaderboardWaitsWhileTheOfferIsOpen) {
    UIController::showPopup("OfferPopup");
    // With the banner up beforehand, a leaderboard that got as far as its banner rule would take
    // it down.
    SDKManager::ShowBanner();
    const int shows = popupShows("LeaderboardPopup");
    UIController::showPopup("LeaderboardPopup");
    app->runFrames(2);
    EXPECT_FALSE(open("LeaderboardPopup"));
    EXPECT_TRUE(engine::PublisherSdkStandIn::current().bannerShown()) << "refused before any banner rule";
    EXPECT_EQ(popupShows("LeaderboardPopup"), shows);

    // With the offer switched off directly, the leaderboard opens within the call; the refused
    // request was not kept for later.
    object("OfferPopup")->SetActive(false);
    UIController::showPopup("LeaderboardPopup");
    EXPECT_TRUE(open("LeaderboardPopup"));
}

TEST_F(PopupTest, CloseButtonOfAPopupSlidesItOut) {
    app->advance(1);  // the first room's splash, which takes taps while it shows, is gone
    UIController::showPopup("InventoryPopup");
    // Longer than the slide in, so the button is at its final place when it is tapped.
    app->advance(0.3);
    ASSERT_TRUE(testing_support::tapObject(*app, object("InventoryPopup")->child("Tween/Header/CloseButton")));
    app->advance(0.3);
    EXPECT_FALSE(open("InventoryPopup"));
}

TEST_F(PopupTest, AMissingNameIsAnErrorThatDoesNothing) {
    const int sounds = popupSounds();
    UIController::showPopup("NoSuchPopup");
    UIController::hidePopup("NoSuchPopup");
    UIController::instance()->showScreen("NoSuchScreen");
    // Leaves time for a delayed effect, such as a slide or its sound, to show itself before the
    // totals are compared.
    app->advance(1);
    EXPECT_EQ(popupSounds(), sounds);
    EXPECT_EQ(UIController::popups().find("NoSuchPopup"), nullptr);
    EXPECT_FALSE(UIController::popups().contains("NoSuchPopup")) << "a lookup adds nothing";
}

}  // namespace
