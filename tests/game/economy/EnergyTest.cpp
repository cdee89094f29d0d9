#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Clocks.h"
#include "engine/time/TimeSpan.h"
#include "game/core/TimeUtils.h"
#include "game/core/Tools.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/VipController.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Clocks;

int energy() {
    return Currency::GetValue(ItemType::Energy);
}

class EnergyGame : public testing_support::GameFixture {
protected:
    engine::Prefs& prefs() { return app->prefs(); }
    static int now() { return TimeUtils::GetTimeStampInt(); }
    // Ends the run and starts the next one on the same save with every clock moved by `seconds` from
    // where the last run left them (negative: the device clock was set back).
    void restartLater(double seconds) {
        const auto at = Clocks::UtcNow().AddSeconds(seconds);
        stop();
        start();
        Clocks::SetUtcNow(at);
        ASSERT_TRUE(runUntilScene("0_Main"));
    }
    void openEvents() { prefs().SetInt("taskTotalNum", prefs().GetInt("EventOpenLv", 15)); }
    // Minutes of play in quarter-second frames. Regeneration counts on the clock, which moves by each
    // frame's length, and its once-a-second step fires every fourth frame, so sixty frames a second add
    // nothing these checks read; a quarter second stays under the longest game step, so game time keeps
    // pace with the clock.
    void play(double seconds) {
        const int quarters = static_cast<int>(seconds * 4);
        for (int i = 0; i < quarters; ++i) app->frame(0.25);
        if (const double rest = seconds - quarters / 4.0; rest > 1e-6) app->advance(rest);
    }
};

TEST_F(EnergyGame, OneStepCreditsWholePeriodsUpToTheCap) {
    boot();
    struct Case {
        const char* what;
        int cap, energy, startAgo;
        int energyAfter;
        int startAfterFromOldStart;  // -1: stopped (0)
    } cases[] = {
        {"five points fill the cap and stop the period", 100, 95, 600, 100, -1},
        {"two points are all that fit", 100, 98, 600, 100, -1},
        {"the rest of a period carries over", 100, 50, 250, 52, 240},
        {"not a whole period yet", 100, 50, 119, 50, 0},
        {"the pass's cap lets it go past 100", 125, 100, 600, 105, 600},
        {"a start ahead of the clock counts nothing and restarts now", 100, 50, -500, 50, -500},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Currency::setMaxEnergy(c.cap);
        Currency::SetValue(ItemType::Energy, c.energy);
        const int start = now() - c.startAgo;
        Currency::setLastEnergyUpdateTime(start);
        Currency::UpdateEnergyTimer();
        EXPECT_EQ(energy(), c.energyAfter);
        const int expected = c.startAfterFromOldStart == -1 ? 0 : start + c.startAfterFromOldStart;
        EXPECT_EQ(Currency::LastEnergyUpdateTime(), expected);
        EXPECT_EQ(prefs().GetInt("LastEnergyUpdateTime", -1), expected);
    }
}

TEST_F(EnergyGame, EnergyComesBackAPointEveryTwoMinutesWhileTheGameRuns) {
    boot();
    ASSERT_EQ(Currency::maxEnergy(), 100);
    ASSERT_TRUE(Currency::SpendEnergy(3, "test"));
    ASSERT_EQ(energy(), 97);
    app->advance(1.1);  // the next step starts a period
    const int start = Currency::LastEnergyUpdateTime();
    EXPECT_NEAR(start, now(), 2);
    std::vector<std::string> sources;
    auto sub = Currency::Added().Subscribe([&](ItemType t, int count, const std::string& src, bool purchased) {
        if (t == ItemType::Energy)
            sources.push_back(src + " " + std::to_string(count) + (purchased ? " bought" : ""));
    });
    play(118);
    EXPECT_EQ(energy(), 97);
    play(3);
    EXPECT_EQ(energy(), 98);
    EXPECT_EQ(Currency::LastEnergyUpdateTime(), start + 120);
    play(240);
    EXPECT_EQ(energy(), 100);
    EXPECT_EQ(Currency::LastEnergyUpdateTime(), 0);  // full: no period runs
    play(130);
    EXPECT_EQ(energy(), 100);  // regeneration never lifts it past the cap
    EXPECT_EQ(sources, (std::vector<std::string>{"TimeUpdate 1", "TimeUpdate 1", "TimeUpdate 1"}));

    // a grant may lift it past the cap; the period stays stopped
    Currency::AddEnergy(500, "test");
    play(130);
    EXPECT_EQ(energy(), 600);
    EXPECT_EQ(Currency::LastEnergyUpdateTime(), 0);
}

TEST_F(EnergyGame, TimeSpentClosedIsCreditedAtTheNextStartUpToTheCap) {
    boot();
    Currency::SetValue(ItemType::Energy, 50);
    app->advance(2);
    const int start = Currency::LastEnergyUpdateTime();
    ASSERT_GT(start, 0);

    restartLater(-3600);  // the device clock set back an hour: nothing comes, the period starts again
    EXPECT_EQ(energy(), 50);
    const int restarted = Currency::LastEnergyUpdateTime();
    EXPECT_NEAR(restarted, start - 3600, 2);
    EXPECT_LE(restarted, now());

    restartLater(20 * 120 + 30);  // 20 whole periods since the restart
    EXPECT_EQ(energy(), 70);
    EXPECT_EQ(Currency::LastEnergyUpdateTime(), restarted + 20 * 120);

    restartLater(10 * 3600);  // far more than the cap needs
    EXPECT_EQ(energy(), 100);
    EXPECT_EQ(Currency::LastEnergyUpdateTime(), 0);
    EXPECT_EQ(prefs().GetInt("LastEnergyUpdateTime", -1), 0);
}

TEST_F(EnergyGame, AVipPlayerCatchesUpToTheHigherCap) {
    boot();
    VipController::setVip(true);
    ASSERT_EQ(Currency::maxEnergy(), 200);
    Currency::SetValue(ItemType::Energy, 10);
    app->advance(2);
    restartLater(24 * 3600);
    EXPECT_EQ(Currency::maxEnergy(), 200);
    EXPECT_EQ(energy(), 200);
}

TEST_F(EnergyGame, EventEnergyRegeneratesOnlyOnceEventsAreOpen) {
    boot();
    auto eventEnergy = [] { return Currency::GetValue(ItemType::EventEnergy); };
    Currency::SetValue(ItemType::EventEnergy, 10);
    prefs().SetInt("LastEventEnergyUpdateTime", 0);
    play(130);
    EXPECT_EQ(eventEnergy(), 10);
    EXPECT_EQ(Currency::LastEventEnergyUpdateTime(), 0);

    openEvents();
    ASSERT_TRUE(EventController::CheckOpen());
    ASSERT_EQ(energy(), 100);  // the story energy is full; the event energy still comes back
    app->advance(1.1);
    const int start = Currency::LastEventEnergyUpdateTime();
    EXPECT_GT(start, 0);
    play(241);
    EXPECT_EQ(eventEnergy(), 12);
    EXPECT_EQ(Currency::LastEventEnergyUpdateTime(), start + 240);
    EXPECT_EQ(prefs().GetInt("LastEventEnergyUpdateTime", -1), start + 240);
    EXPECT_EQ(energy(), 100);

    // both kinds share the cap, and each is credited while the game is closed
    Currency::SetValue(ItemType::Energy, 90);
    app->advance(2);
    restartLater(3 * 3600);
    EXPECT_EQ(energy(), 100);
    EXPECT_EQ(eventEnergy(), 100);
    EXPECT_EQ(Currency::LastEventEnergyUpdateTime(), 0);
}

TEST_F(EnergyGame, TheCapFollowsVipAndThePassByOneRule) {
    boot();
    struct Step {
        const char* what;
        void (*act)(EventController*);
        int cap;
    } steps[] = {
        {"buying the pass", [](EventController*) { GoldenPassController::buyGoldenPass(); }, 125},
        {"a second grant of the pass adds nothing more",
         [](EventController*) { GoldenPassController::buyGoldenPass(); }, 125},
        {"becoming VIP", [](EventController*) { VipController::setVip(true); }, 225},
        {"VIP granted again", [](EventController*) { VipController::setVip(true); }, 225},
        {"the event ends and takes the pass", [](EventController* e) { e->endEvent(); }, 200},
        {"the event ends once more", [](EventController* e) { e->endEvent(); }, 200},
        {"losing VIP", [](EventController*) { VipController::setVip(false); }, 100},
        {"losing it again", [](EventController*) { VipController::setVip(false); }, 100},
    };
    auto* events = EventController::instance();
    ASSERT_NE(events, nullptr);
    for (auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(events);
        app->runFrames(2);
        EXPECT_EQ(Currency::maxEnergy(), step.cap);
        EXPECT_EQ(Currency::maxEnergy(), Currency::energyCap());
    }

    // a cap knocked out of step is put right by the next change of status
    Currency::setMaxEnergy(150);
    VipController::setVip(false);
    EXPECT_EQ(Currency::maxEnergy(), 100);
}

TEST_F(EnergyGame, RegenerationRunsToTheRaisedCapOfTheBoughtPass) {
    boot();
    GoldenPassController::buyGoldenPass();
    Currency::SetValue(ItemType::Energy, 100);
    app->advance(1.1);
    EXPECT_GT(Currency::LastEnergyUpdateTime(), 0);  // at 100 a period runs: the cap is 125
    // as if the game had run an hour since: the points stop at the cap
    Currency::setLastEnergyUpdateTime(TimeUtils::GetTimeStampInt() - 3600);
    app->advance(1.1);
    EXPECT_EQ(energy(), 125);
    EXPECT_EQ(Currency::LastEnergyUpdateTime(), 0);
    play(130);
    EXPECT_EQ(energy(), 125);
}

TEST_F(EnergyGame, InfinitePeriodsLengthenWhileTheyRunRestartOnceEndedAndClearThemselves) {
    boot();
    struct Board {
        const char* what;
        void (*add)(int);
        int (*end)();
        const char* key;
        ItemType kind;
    } boards[] = {
        {"story board", &Currency::AddInfiniteEnergyTime, &Currency::InfiniteEnergyTime, "CURRENCY_InfiniteEnergy",
         ItemType::Energy},
        {"event board", &Currency::AddInfiniteEnergyTime2, &Currency::InfiniteEnergyTime2,
         "CURRENCY_InfiniteEnergy2", ItemType::EventEnergy},
    };
    for (auto& b : boards) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(b.end(), 0);
        const int t0 = Tools::GetTimeStamp();
        b.add(30);
        b.add(30);
        EXPECT_EQ(b.end(), t0 + 60);
        EXPECT_EQ(prefs().GetInt(b.key, -1), t0 + 60);
        EXPECT_EQ(Currency::infiniteEnergyLeft(b.kind), 60);
        play(58);
        EXPECT_GE(Currency::infiniteEnergyLeft(b.kind), 1);
        EXPECT_EQ(b.end(), t0 + 60);
        play(3);
        EXPECT_EQ(b.end(), 0);  // ended: the step clears it
        EXPECT_EQ(prefs().GetInt(b.key, -1), 0);
        b.add(300);  // from now, not from the old end
        EXPECT_EQ(b.end(), Tools::GetTimeStamp() + 300);
    }
    // the periods run on the trusted clock: turning the device clock on does not end them
    const int end = Currency::InfiniteEnergyTime();
    Clocks::SetDeviceSkewSeconds(24 * 3600);
    app->advance(1.1);
    EXPECT_EQ(Currency::InfiniteEnergyTime(), end);
    restart();
    EXPECT_EQ(Currency::InfiniteEnergyTime(), end);
}

TEST_F(EnergyGame, DamagedStoredTimesReadAsNoPeriodAndRegenerationGoesOn) {
    start();
    prefs().SetString("LastEnergyUpdateTime", "soon");
    prefs().SetString("CURRENCY_InfiniteEnergy", "forever");
    prefs().SetInt("CURRENCY_Energy", 40);
    ASSERT_TRUE(runUntilScene("0_Main"));
    EXPECT_EQ(Currency::InfiniteEnergyTime(), 0);
    EXPECT_GT(Currency::LastEnergyUpdateTime(), 0);  // a new period started
    play(121);
    EXPECT_EQ(energy(), 41);

    // a start far in the past credits up to the cap, no more
    Currency::setLastEnergyUpdateTime(1);
    Currency::UpdateEnergyTimer();
    EXPECT_EQ(energy(), 100);
    EXPECT_EQ(Currency::LastEnergyUpdateTime(), 0);
}

}  // namespace
