#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/TimeSpan.h"
#include "game/board/Item.h"
#include "game/board/StorageController.h"
#include "game/core/TimerController.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/liveops/PlayerData.h"
#include "game/liveops/TournamentFinishedPopup.h"
#include "tests/game/liveops/TournamentFixture.h"

namespace {

using engine::DateTime;
using tournament_test::TournamentFixture;
using Tournaments::TournamentsController;
using Tournaments::ActiveTournament;
using Tournaments::BotScore;
using Tournaments::RewardData;
using Tournaments::TournamentData;

class TournamentsControllerTest : public TournamentFixture {
protected:
    // Seconds between the end of the tournament's countdown and `at`; a countdown counts whole seconds.
    static double timerEndsBefore(DateTime at) {
        Timer* timer = tournaments().Timer();
        return timer ? (at - timer->start.AddSeconds(timer->duration)).TotalSeconds() : 1e9;
    }
    // A stored record of a running tournament from today: every bot one point, the player `mine`.
    static std::string recordOf(int mine, std::vector<RewardData> results = {}) {
        auto t = std::make_shared<ActiveTournament>();
        t->_id = "tournament_1";
        t->_startDate = monday().Ticks();
        t->_endDate = monday().AddSeconds(259140).Ticks();
        t->_userName = "Kim";
        t->_userScore = mine;
        for (int i = 0; i < 49; ++i) t->_bots.emplace_back("B" + std::to_string(i), std::vector<BotScore>{{monday(), 1}});
        TournamentData data;
        data.tournament = t;
        data.rewards = std::move(results);
        return data.ToJson();
    }
    // Taps the collect button of the finished popup's shown panel and lets the rewards land.
    void collect() {
        ASSERT_TRUE(open("TournamentFinishedPopup"));
        auto* finished = popup("TournamentFinishedPopup")->GetComponent<Tournaments::TournamentFinishedPopup>();
        engine::GameObject* button = nullptr;
        for (const auto& setting : finished->_panels)
            if (setting.Panel()->gameObject()->activeSelf()) button = setting.Panel()->_closeButtons.front()->gameObject();
        ASSERT_TRUE(tapButton(button));
        app->advance(2.5);
    }
    static std::string subheader() {
        auto* finished = popup("TournamentFinishedPopup")->GetComponent<Tournaments::TournamentFinishedPopup>();
        for (const auto& setting : finished->_panels)
            if (setting.Panel()->gameObject()->activeSelf()) return setting.Panel()->_subheader->text;
        return "<no panel>";
    }
    static int inStorage(const char* itemId) {
        int n = 0;
        for (const auto& id : StorageController::itemsIds()) n += id == itemId;
        return n;
    }
};

TEST_F(TournamentsControllerTest, AFirstStartMakesATournamentFromTodayThatRenewsTomorrowUntilJoined) {
    const TournamentData data = record();
    ASSERT_TRUE(data.tournament);
    EXPECT_EQ(data.maxScore, 35);
    EXPECT_EQ(data.userName, "");
    EXPECT_TRUE(data.rewards.empty());
    EXPECT_EQ(data.tournament->_id, "tournament_1");
    EXPECT_EQ(data.tournament->StartDate(), monday());
    EXPECT_EQ(data.tournament->_bots.size(), 49u);
    EXPECT_EQ(data.tournament->UserName(), TournamentsController::DefaultUserName);
    EXPECT_EQ(tournaments().PlayerScore(), 0);
    EXPECT_FALSE(tournaments().IsTakingPart());
    EXPECT_EQ(TimerController::find("TournamentTimer"), tournaments().Timer());
    EXPECT_NEAR(timerEndsBefore(monday().AddDays(1)), 0, 1) << "not joined: renewed at midnight";

    // Nobody joined: at midnight the next one is made from the new day, its countdown to the next midnight.
    const std::string bots = data.ToJson();
    int renewals = 0;
    auto sub = tournaments().JoinedTournament.Subscribe([&](bool joined) { renewals += joined ? 0 : 1; });
    engine::Clocks::SetUtcNow(DateTime(2026, 1, 6, 0, 0, 5));
    app->advance(0.5);
    EXPECT_EQ(renewals, 1);
    EXPECT_EQ(record().tournament->StartDate(), DateTime(2026, 1, 6));
    EXPECT_NEAR(timerEndsBefore(DateTime(2026, 1, 7)), 0, 1);
    EXPECT_TRUE(record().rewards.empty()) << "a tournament never joined leaves no result";
}

// Points: a first-round task once per id (never the unlock task, never in the event room), a
// replay-round completion every time.
TEST_F(TournamentsControllerTest, StoryTasksScoreOncePerIdOutsideTheEventRoomAndReplaysEveryTime) {
    int joins = 0;
    std::vector<int> scores;
    auto joined = tournaments().JoinedTournament.Subscribe([&](bool j) { joins += j ? 1 : 0; });
    auto scored = tournaments().PlayerScoreChanged.Subscribe([&](int s) { scores.push_back(s); });

    Task* unlock = story(tournaments().TaskToUnlockId());
    deliver(unlock);
    EXPECT_EQ(tournaments().PlayerScore(), 0) << "the unlock task scores nothing";
    EXPECT_FALSE(tournaments().IsTakingPart());

    Task* next = nullptr;
    for (Task* t : TasksController::activeTasks())
        if (t && t->furniture) next = next ? next : t;
    deliver(next);
    EXPECT_EQ(tournaments().PlayerScore(), 1);
    EXPECT_EQ(joins, 1);
    EXPECT_EQ(events("TournamentStarted"), 1);
    EXPECT_TRUE(tournaments().IsTakingPart());
    EXPECT_NEAR(timerEndsBefore(monday().AddSeconds(259140)), 0, 1) << "joined: the countdown runs to the end";
    EXPECT_EQ(record().tournament->_userScore, 1) << "saved";
    EXPECT_EQ(app->prefs().GetInt(next->id, 0), 1);

    TasksController::instance()->OnTaskCompleted(next);  // the same id again, outside a replay round
    EXPECT_EQ(tournaments().PlayerScore(), 1);
    tournaments().AddPlayerScore();  // a replay-round completion
    EXPECT_EQ(tournaments().PlayerScore(), 2);
    EXPECT_EQ(record().tournament->_userScore, 2);

    // Inside the event room nothing scores, and the player does not count as taking part.
    Task* other = story("1_Task_1_8");
    ASSERT_NE(other, nullptr);
    EventController::instance()->activateEventVars();
    EXPECT_FALSE(tournaments().IsTakingPart());
    TasksController::instance()->OnTaskCompleted(other);
    EXPECT_EQ(tournaments().PlayerScore(), 2);
    EXPECT_EQ(app->prefs().GetInt(other->id, 0), 0);
    EventController::instance()->deactivateEventVars();
    TasksController::instance()->OnTaskCompleted(other);
    EXPECT_EQ(tournaments().PlayerScore(), 3);
    EXPECT_EQ(scores, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(joins, 1) << "one join per tournament";
    EXPECT_EQ(events("TournamentStarted"), 1);

    // the ids that scored stay scored in the next run
    const std::string otherId = other->id;
    restartAt(DateTime(2026, 1, 5, 18, 0, 0));
    EXPECT_EQ(tournaments().PlayerScore(), 3);
    TasksController::instance()->OnTaskCompleted(story(otherId));
    EXPECT_EQ(tournaments().PlayerScore(), 3);
}

// A joined tournament that ended while the game was closed is settled at the next start: its result
// is shown once nothing else is open and pays its place once, also when the game closes between the
// end and the claim; the next bots are weaker for a last place.
TEST_F(TournamentsControllerTest, ATournamentThatEndedWhileTheGameWasClosedPaysItsPlaceOnce) {
    tournaments().AddPlayerScore();
    const int top = 35;  // every bot reaches its total at the end; the player, with 1, is last
    restartAt(DateTime(2026, 1, 8, 12, 0, 0));
    TournamentData data = record();
    ASSERT_EQ(data.rewards.size(), 1u);
    EXPECT_EQ(data.rewards[0], (RewardData{"tournament_1", 50, 50}));
    EXPECT_EQ(data.maxScore, top * 90 / 100);
    EXPECT_EQ(data.userName, TournamentsController::DefaultUserName);
    EXPECT_EQ(data.tournament->StartDate(), DateTime(2026, 1, 8));
    EXPECT_EQ(data.tournament->PlayerScore(), 0);
    for (const auto& bot : data.tournament->_bots) {
        int total = 0;
        for (const auto& s : bot._scores) total += s.Score();
        EXPECT_LE(total, 31) << bot.Name();
    }
    ASSERT_TRUE(open("TournamentFinishedPopup")) << "shown once nothing else is open";
    EXPECT_EQ(subheader(), "You are 50 out of 50");

    // Closed before the claim: the result waits and shows again.
    const int coins = Currency::GetValue(ItemType::Coin);
    restartAt(DateTime(2026, 1, 8, 12, 5, 0));
    ASSERT_TRUE(open("TournamentFinishedPopup"));
    EXPECT_EQ(record().rewards.size(), 1u);
    collect();
    EXPECT_FALSE(open("TournamentFinishedPopup"));
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + 20) << "the last places' coins";
    EXPECT_TRUE(record().rewards.empty());
    EXPECT_EQ(events("TournamentFinished"), 1);

    restartAt(DateTime(2026, 1, 8, 12, 10, 0));
    EXPECT_FALSE(open("TournamentFinishedPopup"));
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + 20) << "paid once";
}

// Two results (a long absence) are shown one after the other; each pays every line of its place with
// its count and its currency.
TEST_F(TournamentsControllerTest, QueuedResultsShowInTurnAndPayEveryLineOfTheirPlace) {
    stop();
    bootAt(DateTime(2026, 1, 5, 9, 0, 0), recordOf(0, {{"t0", 1, 50}, {"t1", 17, 50}}));
    const int gems = Currency::GetValue(ItemType::Gem);
    const int coins = Currency::GetValue(ItemType::Coin);
    ASSERT_TRUE(open("TournamentFinishedPopup"));
    EXPECT_EQ(subheader(), "You are the 1st!");
    collect();
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), gems + 50);
    EXPECT_EQ(inStorage("TournamentReward_4"), 1) << "the champion's prize waits in the storage box";

    app->advance(1);
    ASSERT_TRUE(open("TournamentFinishedPopup")) << "the next result";
    EXPECT_EQ(subheader(), "You are 17 out of 50");
    collect();
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + 50);
    EXPECT_TRUE(record().rewards.empty());
    EXPECT_EQ(events("TournamentFinished"), 2);
    EXPECT_FALSE(open("TournamentFinishedPopup"));
}

// Joined before going into the event room, the tournament keeps its points there, and when it ends
// inside, its result is kept and shown once the player is back.
TEST_F(TournamentsControllerTest, AResultReachedInsideTheEventRoomIsKeptForTheReturn) {
    stop();
    bootAt(DateTime(2026, 1, 5, 9, 0, 0), recordOf(5));
    EventController::instance()->activateEventVars();
    // a day later, past its renewal: still the same tournament with its points
    engine::Clocks::SetUtcNow(DateTime(2026, 1, 6, 10, 0, 0));
    app->advance(1);
    EXPECT_EQ(tournaments().PlayerScore(), 5);
    EXPECT_EQ(record().tournament->StartDate(), monday());

    engine::Clocks::SetUtcNow(monday().AddSeconds(259140 + 5));
    app->advance(2);
    ASSERT_EQ(record().rewards.size(), 1u) << "the result is kept";
    EXPECT_EQ(record().rewards[0].Place(), 1) << "5 points against bots of one";
    EXPECT_FALSE(open("TournamentFinishedPopup")) << "not inside the event room";
    EventController::instance()->deactivateEventVars();
    app->advance(1.5);
    EXPECT_TRUE(open("TournamentFinishedPopup"));
}

TEST_F(TournamentsControllerTest, AnUnreadableRecordGivesWayToAFreshOne) {
    for (const char* bad : {"{\"userName\":", "[1,2,3]", "{\"userName\":\"x\",\"maxScore\":35,\"tournament\":7,\"rewards\":[]}"}) {
        SCOPED_TRACE(bad);
        stop();
        bootAt(DateTime(2026, 1, 5, 9, 0, 0), bad);
        const TournamentData data = record();
        ASSERT_TRUE(data.tournament);
        EXPECT_EQ(data.maxScore, 35);
        EXPECT_EQ(data.tournament->_bots.size(), 49u);
        EXPECT_FALSE(open("TournamentFinishedPopup"));
    }
}

TEST_F(TournamentsControllerTest, ARunningTournamentComesBackWithItsBotsAndCountdown) {
    tournaments().AddPlayerScore();
    const std::string before = app->prefs().GetString(TournamentsController::SavePath, "");
    restartAt(DateTime(2026, 1, 6, 20, 0, 0));
    EXPECT_EQ(app->prefs().GetString(TournamentsController::SavePath, ""), before);
    EXPECT_EQ(tournaments().PlayerScore(), 1);
    EXPECT_TRUE(tournaments().IsTakingPart());
    EXPECT_NEAR(timerEndsBefore(monday().AddSeconds(259140)), 0, 1);
}

}  // namespace
