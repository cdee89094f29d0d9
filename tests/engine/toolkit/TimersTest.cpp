/*
 * Checks on which frames timers fire, and what becomes of them when they finish, are removed, lose
 * their owner or throw. The App is stepped by hand at 60 frames to the simulated second, so due
 * times can be compared as exact frame numbers. The tests share the Timers singleton and remove
 * the endless timers they start, or give them an owner that is destroyed.
 */
#include "engine/toolkit/Timers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/GameFixture.h"

using engine::Timers;

namespace {

class TimersTest : public ::testing::Test {
protected:
    // The frames (counted from the one after the timer was added) in which the callback ran.
    std::vector<int> firings(int frames) {
        std::vector<int> out;
        int start = engine::Time::frameCount();
        for (int i = 0; i < frames; ++i) {
            int before = fired;
            app.runFrames(1);
            // One entry per call, not per frame: a timer firing twice in one frame would list that
            // frame twice and fail the comparison.
            for (int k = before; k < fired; ++k) out.push_back(engine::Time::frameCount() - start);
        }
        return out;
    }
    engine::App app{testing_support::quietOptions()};
    int fired = 0;
};

TEST_F(TimersTest, OnceLoopCountAndEveryFrameRunOnTheirFrames) {
    struct Case {
        const char* what;
        float interval;
        int repeat;
        std::vector<int> frames;
    };
    // Intervals become frames at 60 a second: 0.5 gives 30, 0.25 gives 15 and a third gives 20. A
    // repeat of 0 means without end.
    const Case cases[] = {
        {"once after half a second", 0.5f, 1, {30}},
        {"every quarter second", 0.25f, 0, {15, 30, 45, 60}},
        {"three times a second", 1.0f / 3, 3, {20, 40, 60}},
        {"every frame", 0, 0, {1, 2, 3, 4, 5}},
        {"a bad interval counts as every frame", -2, 2, {1, 2}},
    };
    for (const auto& c : cases) {
        fired = 0;
        int id = Timers::inst().Add(c.interval, c.repeat, [this] { ++fired; });
        auto got = firings(65);
        // An endless timer fires through all 65 frames, so only its first expected entries are
        // compared. Finite ones are left uncut, so that a surplus firing shows up.
        if (c.repeat <= 0) got.resize(std::min(got.size(), c.frames.size()));
        EXPECT_EQ(got, c.frames) << c.what;
        EXPECT_EQ(Timers::inst().Exists(id), c.repeat <= 0) << c.what;
        Timers::inst().Remove(id);
    }
}

TEST_F(TimersTest, DoOnceAndDoLoopCountFromTheFrameAfterTheyWereAdded) {
    std::vector<int> once, loop;
    int start = engine::Time::frameCount();
    Timers::inst().doOnce(1, [&] { once.push_back(engine::Time::frameCount() - start); });
    int id = Timers::inst().doLoop(0.5f, [&] { loop.push_back(engine::Time::frameCount() - start); });
    app.advance(2.0);
    EXPECT_EQ(once, std::vector<int>{60});
    EXPECT_EQ(loop, (std::vector<int>{30, 60, 90, 120}));
    Timers::inst().Remove(id);
    app.advance(1.0);
    EXPECT_EQ(loop.size(), 4u);
    EXPECT_FALSE(Timers::inst().Exists(id));
    EXPECT_EQ(Timers::inst().count(), 0);

    // Added during a frame (before the timer step, as from Update): that frame does not count.
    int addedIn = 0, firedIn = 0;
    // The hook runs again on later frames; addedIn being set keeps it from adding a second timer.
    int hook = app.addFrameHook(engine::FrameStage::Input, [&] {
        if (addedIn) return;
        addedIn = engine::Time::frameCount();
        Timers::inst().doOnce(0.5f, [&] { firedIn = engine::Time::frameCount(); });
    });
    app.advance(1.0);
    // The hook captures locals by reference, so it is removed before they go out of scope.
    app.removeFrameHook(hook);
    EXPECT_EQ(firedIn - addedIn, 30);
}

TEST_F(TimersTest, ATimerOfAGoneOwnerNeverFires) {
    engine::GameObject* view = engine::GameObject::Create("view");
    int id = Timers::inst().doOnce(
        0.5f, [this] { ++fired; }, view);
    Timers::inst().doLoop(
        0.1f, [this] { ++fired; }, view);
    EXPECT_TRUE(Timers::inst().Exists(id));
    // A tenth of a second is 6 frames, so the loop has fired once, its next turn is at frame 12,
    // and the one-shot is not due until frame 30.
    app.runFrames(10);
    engine::DestroyImmediate(view);
    EXPECT_FALSE(Timers::inst().Exists(id));
    app.advance(2.0);
    EXPECT_EQ(fired, 1);  // the loop's first tick, before the owner went
}

TEST_F(TimersTest, CallbacksMayRemoveTimersAndAddNewOnesAndAFailureIsLogged) {
    int b = 0, later = 0;
    int idB = 0;
    // idB is captured by reference because it is assigned only after this callback is added. The
    // throw comes last, so the removal and the new timer have already taken effect.
    Timers::inst().CallLater([&] {
        Timers::inst().Remove(idB);  // removed before its turn in the same frame: it does not run
        Timers::inst().CallLater([&] { ++later; });
        throw std::runtime_error("boom");
    });
    idB = Timers::inst().CallLater([&] { ++b; });
    app.runFrames(1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(later, 0);  // added during the step: waits for the next frame
    EXPECT_TRUE(engine::Log::Contains("a timer callback failed: boom", engine::LogLevel::Error));
    app.runFrames(1);
    EXPECT_EQ(later, 1);
}

}  // namespace
