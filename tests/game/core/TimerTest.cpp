/*
 * Drives countdown timers through a simulated clock and checks when they end, what they show and
 * what they keep in the save. The fixture opens the game at a chosen moment, and opening it again
 * in the same test acts as a restart: the timer objects are new, while the start text stored under
 * the title plus "Timer" remains. Tests then move time by frames or by one jump of the clock, and
 * count the end actions. The clock has to be set before the main scene comes up, because restoring
 * a timer compares its stored start with the current time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Clocks.h"
#include "game/core/TestLoadJS.h"
#include "game/core/Timer.h"
#include "game/core/TimerController.h"
#include "game/core/TimerView.h"
#include "game/core/Tools.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/GameFixture.h"

using engine::Clocks;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

DateTime at(int y, int mo, int d, int h, int mi, int s) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

class TimerTest : public testing_support::GameFixture {
protected:
    // Opens the game at the given moment (the zone is UTC, so local time reads the same). With a setup,
    // the main scene carries one scene timer, listed in its TimerController, that counts its ends.
    void open(DateTime now, std::function<void(Timer&)> sceneTimer = {}) {
        // Stopping first lets a test call open() again as a restart. The clock is set after
        // start() but before the scene runs, so the timers restored by the scene already see the
        // new moment.
        stop();
        start();
        Clocks::SetUtcNow(now);
        if (sceneTimer)
            app->scenes().registerScene(
                TestLoadJS::kMainScenePath,
                [this, sceneTimer](engine::Scene&) {
                    // The usual scene is built first because it holds the TimerController object
                    // that is looked up next.
                    buildMainScene();
                    auto* controller =
                        engine::GameObject::Find("TimerController")->GetComponent<TimerController>();
                    auto* timer = engine::GameObject::Create("ChestTimer")->AddComponent<Timer>();
                    sceneTimer(*timer);
                    // release() lets the subscription outlive the handle, which dies at the end of
                    // this statement.
                    timer->actionEnd.Subscribe([this] { ++ends; }).release();  // set in the scene
                    controller->timersList.push_back(timer);
                },
                2);
        ASSERT_TRUE(runUntilScene("0_Main"));
    }
    // A one minute countdown that stays idle until startTimer(), so a test decides when it begins.
    static void chest(Timer& t) {
        t.title = "chest";
        t.duration = 60;
        t.startOnInit = false;
    }
    // Looks the timer up by title each time. A reference taken before a restart must not be used
    // after it, since the scene is built anew with other Timer objects.
    Timer& timer(const std::string& title) {
        Timer* t = TimerController::find(title);
        EXPECT_NE(t, nullptr) << title;
        return *t;
    }
    // The fallback text tells a key that was never written from one that holds an empty text.
    std::string stored(const std::string& title) { return app->prefs().GetString(title + "Timer", "<none>"); }
    // Jumps the clock in one step and runs a single frame, so timers see the whole span at once
    // instead of many small updates.
    void moveClock(double seconds) {
        Clocks::SetUtcNow(Clocks::UtcNow().AddSeconds(seconds));
        app->runFrames(1);
    }

    // Counts over every open() of a test, so tests that loop over cases set it back to 0
    // themselves.
    int ends = 0;
};

TEST_F(TimerTest, ASceneTimerRunsOnWhileTheGameIsClosed) {
    struct Case {
        int closedSeconds;
        bool endedAtRestore;
    };
    // The countdown lasts 60 seconds: after 120 closed seconds it is over, after 30 it has 30
    // left.
    for (Case c : {Case{120, true}, Case{30, false}}) {
        SCOPED_TRACE(c.closedSeconds);
        // Each case has its own save, or the second would find the start stored by the first.
        savePath = dir.file("closed" + std::to_string(c.closedSeconds) + ".db");
        ends = 0;
        open(at(2026, 3, 1, 12, 0, 0), chest);
        EXPECT_FALSE(timer("chest").ticking);
        timer("chest").startTimer();
        const std::string startText = stored("chest");
        EXPECT_TRUE(std::regex_match(startText, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")))
            << startText;
        DateTime started;
        ASSERT_TRUE(DateTime::TryParse(startText, started));

        // The parsed text carries no zone, so it is marked as UTC, which equals local time here.
        // Counting from the stored start instead of from 12:00:00 keeps the closed time exact even
        // if the clock moved while the first run opened.
        open(DateTime::SpecifyKind(started, DateTimeKind::Utc).AddSeconds(c.closedSeconds), chest);
        EXPECT_EQ(stored("chest"), startText);  // a restore never rewrites the start
        if (c.endedAtRestore) {
            EXPECT_FALSE(timer("chest").ticking);
            EXPECT_EQ(ends, 0);  // the end actions wait one frame
            app->runFrames(1);
            EXPECT_EQ(ends, 1);
        } else {
            EXPECT_TRUE(timer("chest").ticking);
            // 30 + 28.5 leaves 1.5 seconds, so nothing ends yet. One more second leaves 0.5, and a
            // timer ends once less than a full second remains.
            app->advance(28.5);
            EXPECT_EQ(ends, 0);
            app->advance(1.0);
            EXPECT_EQ(ends, 1);
        }
        app->advance(2.0);
        EXPECT_EQ(ends, 1);  // once
        EXPECT_EQ(stored("chest"), startText);
    }
}

// The scene restores its timers and a caller may restore one again in the same frame: a countdown that
// ran out while the game was closed ends once; a start before its frame comes begins a countdown of its
// own, which the waiting end is not for.
TEST_F(TimerTest, ACountdownFoundOverEndsOnceHoweverOftenItIsRestored) {
    for (bool startedAgain : {false, true}) {
        SCOPED_TRACE(startedAgain);
        savePath = dir.file(std::string("over") + (startedAgain ? "1" : "0") + ".db");
        ends = 0;
        open(at(2026, 3, 1, 12, 0, 0), chest);
        timer("chest").startTimer();
        // Five minutes have passed on a one minute countdown, so the restore finds it over and
        // keeps the end waiting for the next frame.
        open(at(2026, 3, 1, 12, 5, 0), chest);
        Timer& chestTimer = timer("chest");
        EXPECT_TRUE(chestTimer.endPending());
        // Neither of these restores may queue a second end.
        chestTimer.init(false);
        chestTimer.init(false);
        if (startedAgain) chestTimer.startTimer();
        app->advance(2.0);
        // With a new start, only 2 of the new 60 seconds have passed, so no end is due and the
        // timer still ticks.
        EXPECT_EQ(ends, startedAgain ? 0 : 1);
        EXPECT_FALSE(chestTimer.endPending());
        EXPECT_EQ(chestTimer.ticking, startedAgain);
    }
}

TEST_F(TimerTest, StartOnInitUsesTheFirstDurationOnceAndOnlyDateCountsFromMidnight) {
    open(at(2026, 3, 1, 15, 0, 0), [](Timer& t) {
        t.title = "daily";
        t.firstDuration = 10;
        t.duration = 3600;
    });
    Timer& daily = timer("daily");
    EXPECT_TRUE(daily.ticking);
    // 1.5 of the first 10 seconds are left here, and 0.5 after the next step.
    app->advance(8.5);  // it ends once less than a second is left
    EXPECT_EQ(ends, 0);
    app->advance(1.0);
    EXPECT_EQ(ends, 1);
    // The second start takes the normal duration of 3600, not the first one of 10: about 2 seconds
    // remain after 3598, and the next 3 pass the end.
    daily.startTimer();
    moveClock(3598);
    EXPECT_EQ(ends, 1);
    moveClock(3);
    EXPECT_EQ(ends, 2);

    // With onlyDate the start is cut back to midnight. Started at 15:00 with a day's duration, the
    // timer therefore ends at the next midnight, 9 hours later, and not at 15:00 the next day.
    daily.onlyDate = true;
    daily.duration = 86400;
    Clocks::SetUtcNow(at(2026, 3, 2, 15, 0, 0));
    daily.startTimer();
    EXPECT_EQ(stored("daily"), "2026-03-02 00:00:00");
    // Three seconds are left at this moment, so the frame must not end the countdown.
    Clocks::SetUtcNow(at(2026, 3, 2, 23, 59, 57));
    app->runFrames(1);
    EXPECT_EQ(ends, 2);
    Clocks::SetUtcNow(at(2026, 3, 3, 0, 0, 0));
    app->runFrames(1);
    EXPECT_EQ(ends, 3);
}

TEST_F(TimerTest, AnIdleTimerShowsItsIdleObjectsUntilStarted) {
    engine::GameObject* idleShown = nullptr;
    engine::GameObject* runningShown = nullptr;
    engine::Button* claim = nullptr;
    engine::Text* countdown = nullptr;
    // The setup runs inside open(), so these pointers are filled when it returns. The objects
    // belong to the scene and are valid only while that scene lives.
    open(at(2026, 3, 1, 12, 0, 0), [&](Timer& t) {
        chest(t);
        idleShown = engine::GameObject::Create("ClaimButton");
        runningShown = engine::GameObject::Create("Countdown");
        claim = idleShown->AddComponent<engine::Button>();
        countdown = runningShown->AddComponent<engine::Text>();
        // The two lists follow the idle state: activeGOs show while the timer waits for a start,
        // inactiveGOs while it counts down.
        t.activeGOs = {idleShown};
        t.inactiveGOs = {runningShown};
        t.button = claim;
        t.timerText = countdown;
        t.timerAdditionalStr = "Opens in";
    });
    EXPECT_FALSE(timer("chest").ticking);
    EXPECT_EQ(stored("chest"), "9999-12-31 23:59:59");  // waits for a start, and a restart keeps waiting
    app->runFrames(1);
    EXPECT_TRUE(idleShown->activeSelf());
    EXPECT_TRUE(claim->enabled());
    EXPECT_FALSE(runningShown->activeSelf());
    // Emptied by hand so that any write in the next frame would show.
    countdown->text = "";
    app->runFrames(1);
    EXPECT_EQ(countdown->text, "");  // a hidden text is left alone

    timer("chest").startTimer();
    app->runFrames(2);
    EXPECT_FALSE(idleShown->activeSelf());
    EXPECT_FALSE(claim->enabled());
    EXPECT_TRUE(runningShown->activeSelf());
    // A moment after the start the 60 seconds have dropped to 59 whole ones. The prefix has no
    // space of its own: the one before 59s is the leading space a text of seconds alone carries,
    // as the last test of the file shows.
    EXPECT_EQ(countdown->text, "Opens in 59s");

    auto* view = engine::GameObject::Create("ChestView")->AddComponent<TimerView>();
    view->_text = engine::GameObject::Create("ChestViewText")->AddComponent<engine::Text>();
    // Setup fills the text at once, with no frame in between, and in the form of
    // Tools::getTimeStr, which has no leading space.
    view->Setup(&timer("chest"));
    EXPECT_EQ(view->_text->text, Tools::getTimeStr(TimeSpan(0, 0, 59)));
}

// The titles of the game's own run-time timers (the tournament's countdown, the shop's) with `mine`,
// sorted.
std::vector<std::string> withGameTimers(const std::vector<std::string>& game, std::vector<std::string> mine) {
    mine.insert(mine.end(), game.begin(), game.end());
    std::sort(mine.begin(), mine.end());
    return mine;
}
// Sorted like the expected list, so the order in which the registry gives its titles does not
// matter.
std::vector<std::string> sortedTitles() {
    std::vector<std::string> titles = TimerController::titles();
    std::sort(titles.begin(), titles.end());
    return titles;
}

TEST_F(TimerTest, RunTimeTimersRegisterByTitleAndLeaveWhenDestroyed) {
    boot();
    // The main scene registers timers of its own, so the titles are noted before the test adds any
    // and later checks count from there.
    const std::vector<std::string> game = TimerController::titles();
    // The time left is rounded up to whole seconds: 2.2 becomes 3. The exact 3.0 further down
    // stays 3.
    Timer* made = TimerController::Create("black_friday", Clocks::Now().AddSeconds(2.2));
    EXPECT_EQ(made->duration, 3);
    EXPECT_EQ(made->gameObject(), TimerController::Container());
    EXPECT_EQ(made->gameObject()->name(), "TimerContainer");
    EXPECT_FALSE(made->ticking);  // made, not started
    EXPECT_EQ(TimerController::Create("ceil", TimeSpan::FromSeconds(3.0))->duration, 3);

    // Registering a title again replaces the entry; the old run-time timer could never run, so it goes.
    engine::Ref<Timer> old = made;
    Timer* again = TimerController::Create("black_friday", 60);
    EXPECT_EQ(TimerController::find("black_friday"), again);
    app->runFrames(1);
    EXPECT_FALSE(old);
    // after the main scene's own countdowns
    EXPECT_EQ(sortedTitles(), withGameTimers(game, {"black_friday", "ceil"}));

    TimerController::Remove(again);
    EXPECT_EQ(TimerController::find("black_friday"), nullptr);
    // Destroying the object directly, without Remove, also has to take its entry out of the
    // registry.
    engine::DestroyImmediate(TimerController::find("ceil"));
    EXPECT_EQ(TimerController::count(), game.size());
}

TEST_F(TimerTest, AnEndActionMayRemoveATimerLaterInTheSamePass) {
    boot();
    const std::vector<std::string> game = TimerController::titles();
    int secondEnds = 0;
    Timer* first = TimerController::Create("first", 5);
    Timer* second = TimerController::Create("second", 5);
    // The handles stay in locals so that both subscriptions are alive during the pass below.
    auto removeSecond =
        first->actionEnd.Subscribe([] { TimerController::Remove(TimerController::find("second")); });
    auto countSecond = second->actionEnd.Subscribe([&] { ++secondEnds; });
    first->init(true);
    second->init(true);
    // Six seconds pass both 5 second countdowns in one frame. The first one's end action removes
    // the second before its turn, so the second never reports an end and the pass must cope with
    // the lost entry.
    moveClock(6);
    EXPECT_FALSE(first->ticking);
    EXPECT_EQ(secondEnds, 0);
    EXPECT_EQ(TimerController::find("second"), nullptr);
    EXPECT_EQ(sortedTitles(), withGameTimers(game, {"first"}));
}

TEST_F(TimerTest, RunTimeTimersSurviveARestart) {
    boot();
    auto make = [] {
        Timer* t = TimerController::Create("reset_charges_gems_2026-01-05", 600);
        return t;
    };
    // init(true) begins a new countdown and stores its start, while init(false) picks up the
    // stored one.
    make()->init(true);
    const std::string startText = stored("reset_charges_gems_2026-01-05");

    // The creator makes it again on the next run and restores it.
    restart();
    Timer* back = make();
    back->init(false);
    EXPECT_TRUE(back->ticking);
    EXPECT_EQ(back->start.ToString(), startText);
    app->runFrames(1);
    // The margin of 5 seconds leaves room for the time spent on closing and opening the game.
    EXPECT_NEAR(back->timer.TotalSeconds(), 600, 5);

    // Made before the main scene starts, the registry restores it; here it ran out while closed.
    DateTime started;
    ASSERT_TRUE(DateTime::TryParse(startText, started));
    // Here the game is only started, not yet run to the main scene, so the timer and its
    // subscription exist before the registry restores anything. 700 seconds have passed of 600,
    // and the end comes one frame after the scene, as for scene timers.
    stop();
    start();
    Clocks::SetUtcNow(DateTime::SpecifyKind(started, DateTimeKind::Utc).AddSeconds(700));
    int ended = 0;
    auto count = make()->actionEnd.Subscribe([&] { ++ended; });
    ASSERT_TRUE(runUntilScene("0_Main"));
    EXPECT_EQ(ended, 0);
    app->runFrames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stored("reset_charges_gems_2026-01-05"), startText);
}

TEST_F(TimerTest, AStoredStartThatDoesNotReadResetsThatTimerAlone) {
    struct Case {
        std::string title, storedText, startAfter;  // startAfter "": reset to now
    };
    // The second text is read month first, as the 1st of March, and a date alone means its
    // midnight. The last two cannot be read, so those timers begin anew.
    const std::vector<Case> cases = {
        {"exact", "2026-03-01 11:59:00", "2026-03-01 11:59:00"},
        {"oldForm", "3/1/2026 11:59:00 AM", "2026-03-01 11:59:00"},
        {"dateOnly", "2026-03-01", "2026-03-01 00:00:00"},
        {"localised", "01.03.2026 11:59:00", ""},
        {"garbage", "\x01soon", ""},
    };
    // The stored texts have to be in place before the main scene restores the timers, so the game
    // is started but not yet run.
    start();
    Clocks::SetUtcNow(at(2026, 3, 1, 12, 0, 0));
    for (auto& c : cases) {
        app->prefs().SetString(c.title + "Timer", c.storedText);
        Timer* t = TimerController::Create(c.title, 86400);
        // Both durations are a full day, so each timer is still ticking at noon: the earliest
        // start, midnight, is only 12 hours back.
        t->firstDuration = 86400;
    }
    ASSERT_TRUE(runUntilScene("0_Main"));
    for (auto& c : cases) {
        SCOPED_TRACE(c.title);
        Timer& t = timer(c.title);
        EXPECT_TRUE(t.ticking);
        if (!c.startAfter.empty()) {
            EXPECT_EQ(t.start.ToString(), c.startAfter);
            EXPECT_EQ(stored(c.title), c.storedText);  // read, never rewritten
        } else {
            // An unreadable start is replaced by the current time and saved, and the log names the
            // timer. The rows that could be read keep their stored text, even in the old form.
            EXPECT_NEAR((Clocks::Now() - t.start).TotalSeconds(), 0, 5);
            EXPECT_EQ(stored(c.title), t.start.ToString());
            EXPECT_TRUE(engine::Log::Contains("timer " + c.title, engine::LogLevel::Warning));
        }
    }
}

TEST(TimerTextTest, RemainingTimeText) {
    engine::App app(testing_support::quietOptions());
    struct Case {
        TimeSpan left;
        const char* text;
    };
    // A unit that is zero drops its number but not always its space: 7 seconds alone keep a
    // leading space, and a day with 20 seconds has two spaces in the middle.
    const Case cases[] = {
        {TimeSpan(1, 3, 0, 0), "1d 3h "}, {TimeSpan(0, 2, 5, 0), "2h 5m"},    {TimeSpan(0, 0, 5, 7), "5m 7s"},
        {TimeSpan(0, 0, 0, 7), " 7s"},    {TimeSpan(1, 0, 0, 20), "1d  20s"}, {TimeSpan(0, 0, 0, 0), " 0s"},
    };
    for (auto& c : cases) EXPECT_EQ(Timer::timeText(c.left), c.text) << c.left.ToString();
}

}  // namespace
