/*
 * Checks the rules behind the tournament model: how bot schedules are drawn, how the leaderboard
 * ranks them, how strong the next tournament's bots are, and how the record and its rewards are
 * kept. The results rest on two global inputs, the random source and the clock, so tests that pin
 * exact draws seed or script the source just before the model draws from it. Ranking, reward and
 * storage tests skip the draws and build tournaments by hand from fixed scores, which the
 * leaderboard then reads at the current clock time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "game/liveops/ActiveTournament.h"
#include "game/liveops/PlayerData.h"
#include "game/liveops/TournamentConfig.h"
#include "game/liveops/TournamentData.h"
#include "game/liveops/TournamentsController.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::DateTime;
using Tournaments::ActiveTournament;
using Tournaments::BotSchedule;
using Tournaments::BotScore;
using Tournaments::TournamentConfig;
using Tournaments::TournamentData;

// The model on a run of its own: the local clock on Monday 5 January 2026, 09:00 (zone UTC).
class TournamentModelTest : public ::testing::Test {
protected:
    // The app is a member, so it already exists when the clock is set here. Each test starts from
    // the same local time whatever the previous one did to the clock.
    void SetUp() override {
        engine::Clocks::SetZoneOffsetSeconds(0);
        engine::Clocks::SetUtcNow(DateTime(2026, 1, 5, 9, 0, 0));
        config._id = "t";
        // Ten names are fewer than the 49 bots of a default config, so 39 numbered players have to
        // fill the list.
        for (int i = 0; i < 10; ++i) config._botNames.push_back("Bot" + std::to_string(i));
    }
    static DateTime start() { return DateTime(2026, 1, 5); }

    // A tournament of hand-made bots: (name, score at the start) each.
    static std::shared_ptr<ActiveTournament> made(const std::vector<std::pair<std::string, int>>& bots, int mine) {
        // Fields are set directly instead of through the constructor that draws bots, so nothing
        // here depends on the random source.
        auto t = std::make_shared<ActiveTournament>();
        t->_userName = "me";
        t->_userScore = mine;
        t->_startDate = start().Ticks();
        // 259140 seconds is three days less one minute: the end is 7 January 23:59, so 23:00 on
        // the third day still lies inside the tournament.
        t->_endDate = start().AddSeconds(259140).Ticks();
        // The single report is dated at the start, midnight, so it already counts in full at the
        // fixture's 09:00.
        for (auto& [name, score] : bots) t->_bots.emplace_back(name, std::vector<BotScore>{{start(), score}});
        return t;
    }
    static std::vector<std::string> names(ActiveTournament& t) {
        std::vector<std::string> out;
        for (auto& [place, player] : t.Leaderboard()) out.push_back(std::to_string(place) + " " + player->Name());
        return out;
    }

    engine::App app{testing_support::quietOptions()};
    TournamentConfig config;
};

// With one seed the same bots and the same board come out: the whole leaderboard of a tournament is
// fixed by the random source and the clock.
TEST_F(TournamentModelTest, ASeededTournamentGivesAPinnedLeaderboard) {
    // Keeps the top three rows and the player's own, enough to pin both the order and the last
    // place without listing all 50.
    auto board = [](ActiveTournament& t) {
        std::vector<std::string> rows;
        for (auto& [place, player] : t.Leaderboard())
            if (place <= 3 || player->IsMine)
                rows.push_back(std::to_string(place) + " " + player->Name() + " " + std::to_string(player->Score));
        return rows;
    };
    // The seed has to be set before the constructor runs, as that is where the bots' names and
    // schedules are drawn.
    engine::Random::InitState(2026);
    auto t = std::make_shared<ActiveTournament>("me", 35, config);
    EXPECT_EQ(board(*t), (std::vector<std::string>{"1 Player0000035 18", "2 Player0000027 16", "3 Player0000038 15",
                                                   "50 me 0"}));
    // Only the clock moves; the tournament is not rebuilt. Reports dated after 09:00 now count, so
    // the leaders reach the full 35, and the tie among them is ordered by the greater name.
    engine::Clocks::SetUtcNow(t->EndDate());
    EXPECT_EQ(board(*t), (std::vector<std::string>{"1 Player0000039 35", "2 Player0000038 35", "3 Player0000037 35",
                                                   "50 me 0"}));

    engine::Random::InitState(2026);
    // A different hour of the same day: the start is still that day's midnight, so the stored
    // dates match as well as the scores.
    engine::Clocks::SetUtcNow(DateTime(2026, 1, 5, 21, 30, 0));
    auto again = std::make_shared<ActiveTournament>("me", 35, config);
    TournamentData first, second;
    first.tournament = t;
    second.tournament = again;
    EXPECT_EQ(second.ToJson(), first.ToJson())
        << "the same seed makes the same bots, whatever the hour they are made on that day";
}

// Every bot of many tournaments keeps to its schedule's rules: a first report at the start worth a
// point or more, 4 to 7 reports a day until its total is reached, each on an hour of the tournament,
// and never more than maxScore in all.
TEST_F(TournamentModelTest, EveryBotReportsWithinItsDailyLimitsAndItsTotal) {
    // The limit of 1 is the tight case: the first report takes the only point, and the day's
    // remaining reports must then be worth 0.
    for (int maxScore : {1, 7, 35, 120}) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE("maxScore " + std::to_string(maxScore) + ", seed " + std::to_string(seed));
            engine::Random::InitState(seed);
            ActiveTournament t("me", maxScore, config);
            ASSERT_EQ(t._bots.size(), 49u);
            EXPECT_EQ(t.StartDate(), start());
            EXPECT_EQ(t.EndDate(), start().AddSeconds(259140));
            for (const BotSchedule& bot : t._bots) {
                ASSERT_FALSE(bot._scores.empty()) << bot.Name();
                EXPECT_EQ(bot._scores.front().Date(), start());
                EXPECT_GE(bot._scores.front().Score(), 1);
                int total = 0, day = -1, reports = 0;
                std::vector<int> perDay(3, 0);
                for (const BotScore& s : bot._scores) {
                    EXPECT_GE(s.Score(), 0);
                    EXPECT_GE(s.Date(), t.StartDate());
                    EXPECT_LT(s.Date(), t.EndDate());
                    EXPECT_EQ(s.Date().Minute(), 0) << "reports fall on the hour";
                    // Whole days since the start, cut down: 7 January 23:00 is 71 hours or about
                    // 2.96 days, giving 2, the last of the three slots in perDay.
                    const int d = static_cast<int>((s.Date() - start()).TotalDays());
                    EXPECT_GE(d, day) << "in time order";
                    day = d;
                    ++perDay[static_cast<std::size_t>(d)];
                    total += s.Score();
                    ++reports;
                }
                EXPECT_LE(total, maxScore);
                EXPECT_EQ(bot.GetScore(t.EndDate()), total) << "at the end every increment counts";
                for (int d = 0; d < 3; ++d) {
                    EXPECT_LE(perDay[static_cast<std::size_t>(d)], 7);
                    // a day starts only while points remain; one that starts reports at least 4 times
                    if (perDay[static_cast<std::size_t>(d)] > 0) {
                        EXPECT_GE(perDay[static_cast<std::size_t>(d)], 4);
                    }
                }
            }
        }
    }
}

// The first report's share: 35 points over 5 reports today and 6 and 4 on the next days gives 70 / 15,
// so the first increment is 1 to 4.
TEST_F(TournamentModelTest, TheFirstIncrementTakesItsShareOfWhatRemains) {
    // One list per day of the hourly steps from the start up to the end. The third day keeps all
    // 24 hours because 23:00 comes before the 23:59 end.
    const auto logins = ActiveTournament::GetLogins(start(), start().AddSeconds(259140), 3600);
    ASSERT_EQ(logins.size(), 3u);
    for (const auto& day : logins) EXPECT_EQ(day.size(), 24u);
    EXPECT_EQ(logins[2].back(), DateTime(2026, 1, 7, 23, 0, 0));
    // the daily limits 5, 6 and 4 (in [4, 8)), then the first increment's draw in [1, 5)
    for (auto [draw, score] : {std::pair{0.99f, 4}, std::pair{0.0f, 1}}) {
        // The draws are used in this order, each scaled onto its range and cut down: 4 + 0.3 * 4
        // gives 5, 4 + 0.55 * 4 gives 6, and 0 gives 4. The last one gives 1 + 0.99 * 4 = 4.96, so
        // 4, or 1 for a draw of 0. Another draw made ahead of these would shift them all.
        engine::Random::Script({0.3f, 0.55f, 0.0f, draw});
        const auto scores = ActiveTournament::GetScores(35, config, logins);
        ASSERT_FALSE(scores.empty());
        EXPECT_EQ(scores.front().Score(), score);
        EXPECT_EQ(scores.front().Date(), start());
    }
}

// Score decides first. On equal scores the player goes below the bots, and bots among themselves
// go by descending name.
TEST_F(TournamentModelTest, TheRankingBreaksTiesByBotFirstThenByTheGreaterName) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> bots;
        int mine;
        std::vector<std::string> want;
    };
    // The bots are listed out of their expected order, so a board that merely kept the input order
    // would fail.
    const Case cases[] = {
        {"higher score first", {{"Ann", 3}, {"Bob", 9}}, 5, {"1 Bob", "2 me", "3 Ann"}},
        {"equal bots: the greater name first", {{"Ann", 4}, {"Cid", 4}, {"Bob", 4}}, 1, {"1 Cid", "2 Bob", "3 Ann", "4 me"}},
        {"the player below bots of the same score", {{"Zed", 2}, {"Abe", 2}}, 2, {"1 Zed", "2 Abe", "3 me"}},
        {"a new tournament: every bot above the player", {{"Ann", 1}}, 0, {"1 Ann", "2 me"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = made(c.bots, c.mine);
        EXPECT_EQ(names(*t), c.want);
    }
}

TEST_F(TournamentModelTest, BotNamesAreTheConfiguredOnesFilledUpWithNumberedPlayers) {
    const auto list = config.GetBotNames();
    ASSERT_EQ(list.size(), 49u);
    const std::set<std::string> distinct(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), 49u);
    for (const auto& n : config._botNames) EXPECT_TRUE(distinct.count(n)) << n;
    EXPECT_TRUE(distinct.count("Player0000001"));
    EXPECT_TRUE(distinct.count("Player0000039"));
    // Numbering stops at 39, since 10 configured names and 39 fillers make the 49.
    EXPECT_FALSE(distinct.count("Player0000040"));
    EXPECT_NE(std::vector<std::string>(list.begin(), list.begin() + 10), config._botNames) << "shuffled together";

    config._botsCount = 3;  // more names than bots: a shuffled few of them
    const auto few = config.GetBotNames();
    ASSERT_EQ(few.size(), 3u);
    // rfind from position 0 tests for a prefix: with enough configured names no numbered player is
    // added.
    for (const auto& n : few) EXPECT_EQ(n.rfind("Bot", 0), 0u) << n;
}

TEST_F(TournamentModelTest, AvatarsFollowTheNameAndThePlayerHasTheirOwn) {
    auto t = made({{"Ann", 1}, {"Bob", 1}, {"Player0000017", 1}}, 0);
    for (auto& [place, player] : t->Leaderboard()) {
        if (player->IsMine) {
            // 0 is kept for the player; bots get 1 to 7 from a hash of their name, so the two
            // can't collide.
            EXPECT_EQ(player->AvatarId, 0);
            continue;
        }
        EXPECT_GE(player->AvatarId, 1);
        EXPECT_LE(player->AvatarId, 7);
        EXPECT_EQ(player->AvatarId, player->GetNameHash());
        // Built outside the tournament from the name alone, which shows that neither place nor
        // score affects the avatar. The lambda holds its own copy of the name.
        Tournaments::PlayerData same([n = player->Name()] { return n; }, 0, nullptr, false);
        EXPECT_EQ(same.AvatarId, player->AvatarId) << "the same name, the same face";
    }
}

// The strength of the next tournament follows the player's place in the ended one.
TEST_F(TournamentModelTest, TheNextBotsTotalFollowsThePlayersPlace) {
    struct Case {
        int place;
        int low, high;  // the new maxScore with the top at 40 (the player's 41 when first)
    };
    // With a top of 41 the winner's next total is 45, and third place under a top of 40 gives 44,
    // about a tenth more. Places 4 to 10 stay within one point of the top, and from 11 down it
    // drops to 36, a tenth less.
    for (const Case c : {Case{1, 45, 45}, Case{3, 44, 44}, Case{4, 39, 41}, Case{7, 39, 41}, Case{10, 39, 41},
                         Case{11, 36, 36}, Case{50, 36, 36}}) {
        SCOPED_TRACE("place " + std::to_string(c.place));
        // the top bot at 40, bots above the player with more points, the rest below it
        std::vector<std::pair<std::string, int>> bots{{"Top", 40}};
        // The player has 20 points unless first. For place 4, B2 and B3 get 30 and stand above the
        // player together with Top, while the others get 1 and stay below.
        for (int i = 2; i <= 49; ++i) bots.emplace_back("B" + std::to_string(i), i < c.place ? 30 : 1);
        auto t = made(bots, c.place == 1 ? 41 : 20);
        // Confirms that the hand-made scores really put the player on the intended place before
        // the total is judged.
        for (auto& [place, player] : t->Leaderboard()) {
            if (player->IsMine) {
                ASSERT_EQ(place, c.place);
            }
        }
        const int next = Tournaments::TournamentsController::GetMaxScore(*t);
        EXPECT_GE(next, c.low);
        EXPECT_LE(next, c.high);
    }
    // a top score near the end of the range stays in it
    auto huge = made({{"Top", 2147483000}}, 0);
    // Raising this top score would pass the largest 32-bit int, so the result is held at that
    // maximum instead of wrapping to a negative total.
    EXPECT_EQ(Tournaments::TournamentsController::GetMaxScore(*huge), 2147483647);
}

TEST_F(TournamentModelTest, AnEndedTournamentLeavesThePlayersPlaceOutOfAll) {
    std::vector<std::pair<std::string, int>> bots;
    for (int i = 0; i < 49; ++i) bots.emplace_back("B" + std::to_string(i), 1);
    auto t = made(bots, 0);
    TournamentData data;
    // The place is worked out at the time of the call and stored as a number, so the score change
    // below leaves the first entry at 50. Adding the same tournament twice gives two entries.
    data.AddReward(*t);
    t->_userScore = 5;
    data.AddReward(*t);
    ASSERT_EQ(data.rewards.size(), 2u);
    EXPECT_EQ(data.rewards[0], (Tournaments::RewardData{"", 50, 50}));
    EXPECT_EQ(data.rewards[1], (Tournaments::RewardData{"", 1, 50}));
}

TEST_F(TournamentModelTest, TheRecordIsStoredAsOneCompactJsonObjectAndReadBack) {
    auto t = made({{"Ann", 3}}, 2);
    t->_id = "t1";
    // A report worth 0 must be stored too, not dropped as empty.
    t->_bots[0]._scores.emplace_back(start().AddHours(5), 0);
    TournamentData data;
    data.userName = "Kim";
    data.maxScore = 40;
    data.tournament = t;
    data.rewards = {{"t0", 7, 50}};
    // Dates are ticks of 100 nanoseconds: the end is 2591400000000 ticks, or 259140 seconds, after
    // the start, and the second report 180000000000 ticks, or five hours. The key order is part of
    // the expected text.
    const std::string want =
        R"({"userName":"Kim","maxScore":40,"tournament":{"_id":"t1","_startDate":639031680000000000,)"
        R"("_endDate":639034271400000000,"_userName":"me","_userScore":2,"_bots":[{"_name":"Ann","_scores":)"
        R"([{"_date":639031680000000000,"_score":3},{"_date":639031860000000000,"_score":0}]}]},)"
        R"("rewards":[{"_id":"t0","_place":7,"_maxPlace":50}]})";
    EXPECT_EQ(data.ToJson(), want);
    auto back = TournamentData::FromJson(want);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), want);
    // The defaults of a fresh record: a total of 35 and a null tournament, which is written out
    // and not left away.
    EXPECT_EQ(TournamentData{}.ToJson(), R"({"userName":"","maxScore":35,"tournament":null,"rewards":[]})");
}

TEST_F(TournamentModelTest, ARecordThatDoesNotReadInEveryPartIsRefused) {
    const char* bad[] = {
        "",
        "not json",
        "[]",
        R"({"userName":"","maxScore":35,"tournament":null})",                     // no rewards
        R"({"userName":5,"maxScore":35,"tournament":null,"rewards":[]})",         // a name that is no text
        R"({"userName":"","maxScore":"35","tournament":null,"rewards":[]})",      // a number in quotes
        R"({"userName":"","maxScore":35,"tournament":null,"rewards":{"a":1}})",   // rewards no list
        R"({"userName":"","maxScore":35,"tournament":{"_id":"t"},"rewards":[]})",  // half a tournament
        R"({"userName":"","maxScore":35,"tournament":{"_id":"t","_startDate":-1,"_endDate":0,"_userName":"",)"
        R"("_userScore":0,"_bots":[]},"rewards":[]})",  // a date before the calendar
    };
    // Reading is all or nothing: one missing key, wrong type or impossible date refuses the whole
    // record, and no value is converted or filled in.
    for (const char* text : bad) EXPECT_FALSE(TournamentData::FromJson(text)) << text;
}

TEST_F(TournamentModelTest, APlacePaysTheRewardsOfTheFirstRangeHoldingIt) {
    auto range = [](int min, int max, int coins) {
        TournamentConfig::RewardSetting r;
        r._range._minIndex = min;
        r._range._maxIndex = max;
        r._reward.emplace_back(ItemType::Coin, "coin", coins, false);
        return r;
    };
    EXPECT_EQ(config.GetReward(1), nullptr) << "no ranges";
    // Both ends of a range count. Place 1 lies in the first two ranges and takes 100 from the
    // earlier one, so the order of the list matters; 11 falls in the gap before 20.
    config._ranges = {range(1, 1, 100), range(1, 10, 50), range(20, 30, 5)};
    const std::pair<int, int> cases[] = {{1, 100}, {2, 50}, {10, 50}, {11, 0}, {20, 5}, {31, 0}, {0, 0}};
    for (auto [place, coins] : cases) {
        const auto* reward = config.GetReward(place);
        // A place outside every range gives null, which is counted here as 0 coins.
        EXPECT_EQ(reward ? reward->front().count : 0, coins) << "place " << place;
    }
}

}  // namespace
