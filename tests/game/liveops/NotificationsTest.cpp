/*
 * Checks when local notifications are scheduled, what they hold, when the player is asked to
 * permit them, and what the rating action does. Quiet hours are tested as plain arithmetic on a
 * fixed clock. The other tests boot the game on a cleared board, prepare tasks and recharging
 * sources, then take focus away and give it back: losing it fills the device's pending list,
 * regaining it empties the list. The player's answer lives in the preferences as 1, 0 or, before
 * any answer, -1, and it decides whether that list is filled at all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/device/Clocks.h"
#include "engine/device/LocalNotifications.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/EventLog.h"
#include "engine/time/DateTime.h"
#include "game/board/Item.h"
#include "engine/device/Application.h"
#include "engine/core/Log.h"
#include "game/liveops/NotificationController.h"
#include "game/liveops/RateController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AnalyticsController.h"
#include "tests/game/board/BoardFixture.h"

using engine::DateTime;
using engine::LocalNotifications;

namespace {

// With the zone offset at zero, local time and UTC agree, so the hour given is the hour the
// quiet-hours rule sees. The fixed date is what the due dates further down count from.
void localNow(int hour, int minute) {
    engine::Clocks::SetZoneOffsetSeconds(0);
    engine::Clocks::SetUtcNow(DateTime(2026, 1, 5, hour, minute, 0));
}

// Both delays are seconds counted from the given time of day, not from midnight.
struct QuietCase {
    const char* name;
    int hour, minute;
    double delay, corrected;
};
class QuietHoursTest : public ::testing::TestWithParam<QuietCase> {
protected:
    // The clock and the delay calculation need no more than a bare engine app, so no game is
    // booted for these cases.
    engine::App app{testing_support::quietOptions()};
};

TEST_P(QuietHoursTest, ANotificationDueAtNightComesInTheMorningAtTheSameMinutes) {
    const QuietCase& c = GetParam();
    localNow(c.hour, c.minute);
    EXPECT_DOUBLE_EQ(NotificationController::correctDelay(c.delay), c.corrected);
}

// The due time decides, not the present time. At 20:30 six hours lead to 02:30, which moves to
// 09:30, 13 hours away; a full day leads to 20:30 again and stays. At 23:30 a delay of 0 becomes
// 10 hours, and at 03:15 it becomes 6, for 09:15. Nine sharp already counts as morning.
constexpr double kHour = 3600;
INSTANTIATE_TEST_SUITE_P(
    Delays, QuietHoursTest,
    ::testing::Values(QuietCase{"DayAtTwoPm", 14, 0, 24 * kHour, 24 * kHour},
                      QuietCase{"SixHoursAtTwoPm", 14, 0, 6 * kHour, 6 * kHour},
                      QuietCase{"SixHoursAtHalfPastEight", 20, 30, 6 * kHour, 13 * kHour},
                      QuietCase{"DayAtHalfPastEight", 20, 30, 24 * kHour, 24 * kHour},
                      QuietCase{"NowAtHalfPastEleven", 23, 30, 0, 10 * kHour},
                      QuietCase{"NowAtThreePm", 15, 0, 0, 0},
                      QuietCase{"DueAtNineSharp", 8, 0, kHour, kHour},
                      QuietCase{"DueAtQuarterPastThree", 3, 15, 0, 6 * kHour}),
    [](const auto& info) { return std::string(info.param.name); });

// The state of a game that has gone on: completed story tasks and two sources waiting to refill.
void playedOn(int tasks) {
    // Counts the tasks completed here, not those done before: null entries and tasks already
    // completed or active are passed over. The call thus adds to earlier progress, and adds fewer
    // than asked if the list runs out.
    int done = 0;
    for (Task* t : TasksController::tasks())
        if (t && done < tasks && !t->completed() && !t->active()) {  // an active task reads as open
            t->variant(0);
            ++done;
        }
}

// The game booted on the board, a source of our own laid on it; focus changes as a player switching
// apps makes them, what is scheduled read from the device's service and the event log beside the save.
class NotificationsTest : public board_test::BoardTest {
protected:
    void SetUp() override {
        board_test::BoardTest::SetUp();
        // Set after the base has booted the game. From 14:00 a notice six hours on falls at 20:00,
        // still outside the quiet hours, so due times can be checked without a correction.
        localNow(14, 0);
        // Sources that a board starts with could recharge too and would spoil the counts, so only
        // those placed by a test may remain.
        clearBoard();
    }
    // Keeps the order of the pending list, which the focus test compares as well as the contents.
    static std::vector<std::string> ids() {
        std::vector<std::string> out;
        for (auto& n : LocalNotifications::pending()) out.push_back(n.data);
        return out;
    }
    // Sources on the board that have just dropped their last charge.
    void waiting(int sources) {
        for (int i = 0; i < sources; ++i) {
            Chip* tree = place("AutumnTree_5", i);
            ASSERT_NE(tree, nullptr);
            // No charges left and a last drop at this moment make the source one that waits for a
            // refill.
            tree->dropsLeft(0);
            tree->lastDropTime(engine::Clocks::Now());
        }
    }
    static Popup* request() { return UIController::popups().find("NotificationsRequestPopup"); }
    // Returns null when the id is not scheduled. The pointer leads into the pending list, so use
    // it before the focus changes again.
    static const LocalNotifications::Notification* find(const std::string& id) {
        for (auto& n : LocalNotifications::pending())
            if (n.data == id) return &n;
        return nullptr;
    }
};

TEST_F(NotificationsTest, LosingFocusSchedulesTheSetAndTheSourcesRefillAndComingBackDropsThem) {
    Chip* tree = place("AutumnTree_5", 0);  // 600 s a charge, two charges
    ASSERT_NE(tree, nullptr);
    tree->dropsLeft(0);
    tree->lastDropTime(engine::Clocks::Now().AddSeconds(-100));
    const double r = tree->item->rechargeDuration;
    // 100 seconds of the first charge have passed, so 500 remain, and the second charge adds 600:
    // 1100 seconds until the source is full. That is still afternoon, so the delay is not moved.
    const double refill = r - 100 + r * (tree->item->iterations - 0 - 1);

    // Attached just before focus is lost and detached before the file is read, so the counts below
    // cover one departure and one return.
    engine::EventLog log(dir.file("events.jsonl"));
    log.attach();
    app->setFocus(false);
    app->runFrames(1);
    // The order is part of the check: "5" and "6" come after the fixed series although their
    // numbers are lower.
    EXPECT_EQ(ids(), (std::vector<std::string>{"1", "2", "3", "4", "8", "9", "10", "11", "12", "13", "14", "15",
                                               "16", "17", "5", "6"}));
    const auto* day = find("1");
    EXPECT_EQ(day->due.ToString(), "2026-01-06 14:00:00");
    EXPECT_EQ(day->smallIcon, "icon_0");
    EXPECT_EQ(find("17")->due.ToString(), "2026-06-01 14:00:00") << "147 days on";
    // Six hours after 14:00.
    EXPECT_EQ(find("5")->due.ToString(), "2026-01-05 20:00:00");
    EXPECT_DOUBLE_EQ(find("6")->delaySeconds, refill);
    EXPECT_EQ(find("2")->text, "It's you! ❤️ Tap here to create the best interior! 😘");

    app->setFocus(true);
    app->runFrames(1);
    EXPECT_TRUE(LocalNotifications::pending().empty());
    log.detach();
    std::ifstream in(dir.file("events.jsonl"));
    std::string line;
    int scheduled = 0, cancelled = 0;
    while (std::getline(in, line)) {
        // Lines of other kinds are skipped, and a notification line that is not a cancel counts as
        // scheduled. Coming back is logged as one cancel for the whole set, not one for each of
        // the sixteen.
        if (line.find("\"kind\":\"notification\"") == std::string::npos) continue;
        if (line.find("\"name\":\"cancel\"") != std::string::npos)
            ++cancelled;
        else
            ++scheduled;
    }
    EXPECT_EQ(scheduled, 16);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(NotificationsTest, WithNoSourceRechargingTheRefillNoticeIsLeftOut) {
    app->setFocus(false);
    app->runFrames(1);
    EXPECT_EQ(find("6"), nullptr);
    // The sixteen of the previous test less the refill notice "6".
    EXPECT_EQ(LocalNotifications::pending().size(), 15u);
}

struct AskCase {
    const char* name;
    int tasks;
    int waitingSources;
    bool asked;
};
class NotificationRequestTest : public NotificationsTest, public ::testing::WithParamInterface<AskCase> {};

TEST_P(NotificationRequestTest, ThePlayerIsAskedOnceSourcesWaitAndTheGameHasGoneOn) {
    const AskCase& c = GetParam();
    // The tasks and the sources must be in place before request(), which is where the rule is
    // weighed.
    playedOn(c.tasks);
    waiting(c.waitingSources);
    NotificationController::request();  // as a completed task asks
    // Long enough for the popup to open, or to show that it does not.
    app->advance(0.6);
    EXPECT_EQ(request()->gameObject()->activeSelf(), c.asked);
}

// Both limits must be met together: 18 tasks with two sources ask, while one task or one source
// fewer, with the other at its limit, does not.
INSTANTIATE_TEST_SUITE_P(Rule, NotificationRequestTest,
                         ::testing::Values(AskCase{"EighteenTasksTwoSources", 18, 2, true},
                                           AskCase{"SeventeenTasks", 17, 2, false},
                                           AskCase{"OneSourceWaiting", 18, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationsTest, EitherAnswerIsKeptAndOnlyARefusalStopsThem) {
    // Meets the asking rule once for both rounds, so any later silence of the popup comes from the
    // stored answer.
    playedOn(18);
    waiting(2);
    for (const char* answer : {"AllowButton", "DenyButton"}) {
        NotificationController::allowed(-1);  // a player who has not answered
        NotificationController::request();
        app->advance(0.6);
        ASSERT_TRUE(request()->gameObject()->activeSelf()) << answer;
        ASSERT_TRUE(testing_support::tapObject(*app, request()->tween->child(answer)));
        app->advance(0.6);
        EXPECT_FALSE(request()->gameObject()->activeSelf()) << answer;
        const bool allowed = std::string(answer) == "AllowButton";
        EXPECT_EQ(prefs().GetInt("NOTIFICATIONS_ALLOWED", -1), allowed ? 1 : 0);
        // Tasks and sources still meet the rule, so the answer alone has to keep the popup shut.
        NotificationController::request();
        app->advance(0.6);
        EXPECT_FALSE(request()->gameObject()->activeSelf()) << "asked once: " << answer;
        app->setFocus(false);
        app->runFrames(1);
        EXPECT_EQ(LocalNotifications::pending().empty(), !allowed) << answer;
        // Regaining focus empties the list, so the second answer does not start with notifications
        // left from the first.
        app->setFocus(true);
        app->runFrames(1);
    }
}

TEST_F(NotificationsTest, APlayerWhoRefusedGetsNoneNowNorAfterARestart) {
    // Refuses without the popup, so this test needs no tasks or sources.
    NotificationController::instance()->deny();
    app->setFocus(false);
    app->runFrames(1);
    EXPECT_TRUE(LocalNotifications::pending().empty());
    EXPECT_EQ(app->prefs().GetInt("NOTIFICATIONS_ALLOWED", -1), 0);

    restart();
    app->advance(2);
    app->setFocus(false);
    app->runFrames(1);
    EXPECT_TRUE(LocalNotifications::pending().empty()) << "the refusal stands at the next start";
    EXPECT_EQ(NotificationController::allowed(), 0);
}

TEST_F(NotificationsTest, TheStartTellsAnalyticsWhichNotificationOpenedTheGame) {
    // SetUp has already booted the game once, so it is stopped and started again. The opening id
    // must be set before the main scene loads, because the start itself reports it.
    stop();
    start();
    LocalNotifications::SetOpenedFromData("3");
    ASSERT_TRUE(runUntilScene("0_Main"));
    app->advance(1);
    std::string from = "none";
    // Events without the parameter are passed over and the last match wins; "none" is left if
    // nothing was reported.
    for (auto& e : engine::AnalyticsSinkStandIn::current().events)
        if (e.name == "AppOpen")
            if (auto* v = e.param("From")) from = v->asText();
    EXPECT_EQ(from, "3");
}

// ---- rate-us ----

TEST_F(NotificationsTest, TheRateActionOpensTheStorePageAndTheConditionsAreOnlyLogged) {
    RateController::instance()->rateClick();
    EXPECT_EQ(prefs().GetInt("RATE_US_CLICK", 0), 1);
    EXPECT_EQ(engine::Application::openedURLs(),
              std::vector<std::string>{"market://details?id=" + engine::Application::identifier()});

    // a first session with few tasks, then the conditions met
    RateController::showPopup();
    // Here and below the log is searched for the outcome, since the call is checked by what it
    // writes. The False and True lines differ, so the first cannot satisfy the later check.
    EXPECT_TRUE(engine::Log::Contains("RateController showPopup enablePopup: False"));
    playedOn(21);
    // Tasks and session count are stored before the restart, so the second call is weighed by a
    // game that booted with them.
    prefs().SetInt("SESSIONS_COUNT", 3);
    restart();
    app->advance(2);
    RateController::showPopup();
    EXPECT_TRUE(engine::Log::Contains("RateController showPopup enablePopup: True"));
    EXPECT_TRUE(engine::Log::Contains("RateController popupShown: False"));
}

}  // namespace
