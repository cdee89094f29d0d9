/*
 * Opens reward windows through BaseSprite::Show and closes them in different ways, counting how
 * often the opener's close action runs. That action is where the grant happens, so it must run
 * exactly once per window, however often or early the window is closed. The fixture's open() runs
 * a frame to let the package load, and tests of windows that are never built call Show directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/toolkit/GComponent.h"
#include "game/ui/NormalRewardUI.h"
#include "game/ui/RewardUI.h"
#include "tests/game/ui/RewardWindowTest.h"
#include "tests/support/UiInput.h"

using engine::GComponent;

namespace {

using RewardUITest = ui_test::RewardWindowTest;

TEST_F(RewardUITest, HidesAnEmptyLineShowsTheOtherAndGrantsOnlyWhenClosed) {
    // The first amount is for coins and the second for gems, so the zero hides the coin line.
    auto w = open<RewardUI>(0, 25, onClose);
    EXPECT_EQ(w->mainView->resourceURL, "ui://CommonUI/RewardUI");
    EXPECT_FALSE(child(*w, "coin")->visible());
    EXPECT_TRUE(child(*w, "gem")->visible());
    EXPECT_EQ(child(*w, "gem/num")->text(), "x25");
    app.runFrames(30);
    EXPECT_EQ(closed, 0) << "the window grants nothing while it shows";

    // A handle kept by the test: it turns false once the view is disposed, which shows that
    // closing releases the view as well as hiding it.
    engine::Ref<GComponent> view = w->mainView;
    tapOn(child(*w, "mask"));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(view);
    EXPECT_TRUE(w->hasDispose);
    testing_support::tap(app, {540, 960});  // a second tap finds nothing left
    // Both closing calls are repeated on the closed window, and neither may run the action again.
    w->HideUI();
    w->dispose();
    EXPECT_EQ(closed, 1);
    // The count of open windows is read a frame after the close.
    app.runFrames(1);
    EXPECT_EQ(BaseSprite::openCount(), 0);
}

TEST_F(RewardUITest, EveryWayOfClosingRunsTheOpenersActionExactlyOnce) {
    struct Way {
        const char* name;
        std::function<void(RewardUITest&, RewardUI&)> close;
    };
    const Way ways[] = {
        {"its mask", [](RewardUITest& t, RewardUI& w) { t.tapOn(child(w, "mask")); }},
        {"HideUI, twice",
         [](RewardUITest&, RewardUI& w) {
             w.HideUI();
             w.HideUI();
         }},
        {"dispose, twice",
         [](RewardUITest&, RewardUI& w) {
             w.dispose();
             w.dispose();
         }},
    };
    // 3 ways times 2 variants make 6 windows; the counter is reset for each, so a failure names
    // its own combination.
    for (const Way& way : ways) {
        for (bool douyin : {false, true}) {
            closed = 0;
            auto w = open<RewardUI>(10, 0, onClose, douyin);
            EXPECT_EQ(w->mainView->resourceURL,
                      douyin ? "ui://CommonUI/RewardUI2" : "ui://CommonUI/RewardUI");
            way.close(*this, *w);
            EXPECT_EQ(closed, 1) << "closed by " << way.name << (douyin ? " (streamer variant)" : "");
            EXPECT_TRUE(w->hasDispose);
            w->HideUI();
            EXPECT_EQ(closed, 1);
        }
    }

    // Closed before its package was even in.
    closed = 0;
    // Show is called directly because open() would run the frame in which the package loads. The
    // action must still run, and the frames after it must not build the disposed window.
    auto early = BaseSprite::Show<RewardUI>(1, 1, onClose);
    early->dispose();
    app.runFrames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(early->built());
}

// Whatever keeps a reward window from being built, the grant its opener hands it is not lost.
TEST(RewardWindowWithoutItsPackage, TheOpenersActionRunsOnceAndTheWindowLeavesTheRegistry) {
    testing_support::TempDir empty;  // content without the common package
    auto options = testing_support::quietOptions();
    options.contentDir = empty.path().string();
    engine::App app(options);
    int granted = 0;
    auto grant = [&granted] { ++granted; };
    auto reward = BaseSprite::Show<RewardUI>(10, 0, grant);
    auto items = BaseSprite::Show<NormalRewardUI>(std::vector<Item*>{}, std::vector<int>{}, grant);
    // Both windows are registered as soon as Show returns, before either could be built.
    EXPECT_EQ(BaseSprite::openCount(), 2);
    app.runFrames(3);
    EXPECT_FALSE(reward->built());
    EXPECT_FALSE(items->built());
    // One grant from each window, made without anyone closing it: the failed load ends the window
    // and runs its action.
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(BaseSprite::openCount(), 0);
    // Closing a window that has already ended itself must not grant a second time.
    reward->HideUI();
    items->dispose();
    EXPECT_EQ(granted, 2);
}

}  // namespace
