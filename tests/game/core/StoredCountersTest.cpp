// Counters kept in the stored settings stop at the edge of their range: adding one to a counter that
// stands there neither wraps nor trips over the sum.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "engine/core/App.h"
#include "game/economy/Currency.h"
#include "game/progression/LevelController.h"
#include "game/progression/RoomController.h"
#include "game/progression/TasksController.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

struct CounterCase {
    const char* name;
    const char* key;
    int stored;
    std::function<void(engine::App&)> addOne;  // what the game does that counts up, after the start
    std::function<int()> read;                 // the counter as the game reads it
};

// A rewarded video watched to its end.
void watchAVideo(engine::App& app) {
    AdController::setRewardedTimer(1000);
    AdController::giveReward() = [] {};
    AdController::ShowRewarded("coin_mfzs");
    app.advance(3);
}

void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredCountersTest : public testing_support::GameFixture,
                           public ::testing::WithParamInterface<CounterCase> {};

TEST_P(StoredCountersTest, ACounterAtTheTopOfItsRangeStaysThere) {
    const CounterCase& c = GetParam();
    start();
    app->prefs().SetInt(c.key, c.stored);
    ASSERT_TRUE(runUntilScene("0_Main"));
    app->advance(2);
    c.addOne(*app);
    app->runFrames(2);
    EXPECT_EQ(c.read(), kMax);
    EXPECT_EQ(app->prefs().GetInt(c.key, 0), kMax);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, StoredCountersTest,
    ::testing::Values(
        CounterCase{"Sessions", "SESSIONS_COUNT", kMax, [](engine::App&) {},  // the start counted one
                    [] { return AnalyticsController::SESSIONS_COUNT(); }},
        CounterCase{"TimePlayed", "TIME_PLAYED", kMax - 5, [](engine::App& app) { app.advance(25); },
                    [] { return AnalyticsController::timePlayed(); }},
        CounterCase{"Spends", "SPENDS_COUNT", kMax,
                    [](engine::App&) {
                        Currency::AddCoin(10, "Test");
                        Currency::SpendCoin(1, "Test");
                    },
                    [] { return engine::App::current().prefs().GetInt("SPENDS_COUNT", 0); }},
        CounterCase{"PlayerLevel", "PLAYER_LEVEL", kMax,
                    [](engine::App& app) {
                        Currency::AddExp(10, "Test");  // the header's bar asks for the next level
                        UIController::showPopup("LevelPopup");
                        app.advance(1);
                    },
                    [] { return LevelController::level(); }},
        CounterCase{"RewardedVideos", "REWARDED_WATCHED", kMax, watchAVideo,
                    [] { return AdController::rewardedWatched(); }},
        CounterCase{"RewardedVideosOnTheInstallDay", "REWARDED_WATCHED_0", kMax, watchAVideo,
                    [] { return engine::App::current().prefs().GetInt("REWARDED_WATCHED_0", 0); }},
        CounterCase{"Rounds", "TASKS_ROUND", kMax,
                    [](engine::App&) { RoomController::instance()->nextRoundTasks(); },
                    [] { return TasksController::round(); }}),
    [](const ::testing::TestParamInfo<CounterCase>& info) { return std::string(info.param.name); });

}  // namespace
