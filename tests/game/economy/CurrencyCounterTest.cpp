/*
 * Runs the whole game and checks that the currency counters on screen agree with the stored
 * values. The room and the board each have a header with a counter and a fly target per currency,
 * and the header in view is the one that receives flying pieces. Tests change a value through the
 * static Currency calls, let frames run so that the counter can catch up, and then read its texts,
 * bars and visibility. Further tests cover the level bar, the energy timers, the golden pass stars
 * and a restart with stored values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/core/TimeUtils.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPass.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassReward.h"
#include "game/progression/LevelController.h"
#include "game/ui/Popup.h"
#include "game/ui/TargetForFly.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"

using engine::GameObject;

namespace {

class CounterGame : public testing_support::GameFixture {
protected:
    // The header sits either deep inside the button bar or directly under the room, so the second
    // place is tried when the first is not there.
    static GameObject* roomHeader() {
        GameObject* room = UIController::screens().find("RoomUI")->gameObject();
        GameObject* top = room->child("TopButtons/Bar/Top");
        return top ? top : room->child("Top");
    }
    static GameObject* boardHeader() { return UIController::instance()->headerCurrencies.get(); }
    // A missing header, child or component gives null, which lets a test report it by assertion
    // before using the counter.
    static Currency* counterIn(GameObject* header, const std::string& name) {
        GameObject* go = header ? header->child(name) : nullptr;
        return go ? go->GetComponent<Currency>() : nullptr;
    }
    // Asks for the whole chain of parents, so a counter that is active itself but lies in a hidden
    // header does not count as shown.
    static bool shows(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    // A missing text object gives a marker of its own, so it cannot be mistaken for an empty text.
    static std::string text(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }
    // One second is enough for a counter to finish its counting steps, so texts read afterwards
    // are final.
    void settle() { app->advance(1); }
};

TEST_F(CounterGame, BothHeadersCarryACounterAndAFlyTargetOfEachKind) {
    boot();
    struct Expect {
        const char* name;
        ItemType type;
        bool shownAtStart;
    } counters[] = {
        {"ExpCurrency", ItemType::Exp, true},
        {"CoinsCurrency", ItemType::Coin, true},
        {"GemsCurrency", ItemType::Gem, true},
        {"EnergyCurrency", ItemType::Energy, true},
        {"GoldenStarsCurrency", ItemType::GoldenStar, false},
        {"EventCoinsCurrency", ItemType::EventCoin, false},
        {"EventEnergyCurrency", ItemType::EventEnergy, false},
    };
    ASSERT_NE(boardHeader(), nullptr);
    ASSERT_NE(roomHeader(), nullptr);
    for (GameObject* header : {roomHeader(), boardHeader()}) {
        for (auto& e : counters) {
            SCOPED_TRACE(e.name);
            Currency* c = counterIn(header, e.name);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->type, e.type);
            auto* target = c->gameObject()->GetComponent<TargetForFly>();
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->type, e.type);
            // Checks the counter's own flag and not shows(), because the board's header is checked
            // too while the game is still on the room.
            EXPECT_EQ(c->gameObject()->activeSelf(), e.shownAtStart);
        }
    }

    // the game opens on the room: its counters show the values and take what flies
    Currency* roomCoins = counterIn(roomHeader(), "CoinsCurrency");
    EXPECT_EQ(text(roomCoins->valueText), std::to_string(Currency::GetValue(ItemType::Coin)));
    // Both headers have a coin target, and the lookup has to give the one in view, here the
    // room's.
    EXPECT_EQ(TargetForFly::target(ItemType::Coin), roomCoins->gameObject()->GetComponent<TargetForFly>());
    EXPECT_EQ(Currency::coins(), roomCoins);
    EXPECT_EQ(Currency::counter(ItemType::Coin), roomCoins->gameObject());

    // on the board, the board's header takes the pieces
    UIController::instance()->showScreen("GameUI");
    // Gives the change of screen time to finish, since the targets are expected to move with it.
    app->advance(2);
    Currency* boardCoins = counterIn(boardHeader(), "CoinsCurrency");
    ASSERT_TRUE(shows(boardCoins));
    auto* boardTarget = boardCoins->gameObject()->GetComponent<TargetForFly>();
    EXPECT_EQ(TargetForFly::target(ItemType::Coin), boardTarget);
    EXPECT_EQ(Currency::coins(), boardCoins);
    EXPECT_EQ(TargetForFly::target(ItemType::Energy),
              counterIn(boardHeader(), "EnergyCurrency")->gameObject()->GetComponent<TargetForFly>());

    Item* coin = engine::DataAssets::Load<Item>("Items/Coin_1");
    ASSERT_NE(coin, nullptr);
    int landed = 0;
    // Subscribed before the claim so that the landing cannot be missed.
    auto sub = boardTarget->Received.Subscribe([&] { ++landed; });
    const int before = Currency::GetValue(ItemType::Coin);
    // The coin is paid when the piece lands and not when it is claimed: half a second later it is
    // still flying and the value is unchanged. After 2 seconds it has landed exactly once and its
    // count has been added.
    Chip::createAndClaimChip(coin, UIController::instance()->splash->gameObject()->parent(), {}, 0, true);
    app->advance(0.5);
    EXPECT_EQ(landed, 0);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), before);
    app->advance(1.5);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), before + coin->count);
    EXPECT_EQ(text(boardCoins->valueText), std::to_string(before + coin->count));
}

TEST_F(CounterGame, AChangeOfOneShowsNextFrameAndALargerOneCountsInFourteenSteps) {
    boot();
    Currency* coins = counterIn(roomHeader(), "CoinsCurrency");
    // Sets a known start, so that the next change is exactly one, from 11 to 10.
    Currency::SetValue(ItemType::Coin, 11);
    settle();
    Currency::SetValue(ItemType::Coin, 10);
    // The value has changed but the text has not: the counter follows in the next frame.
    EXPECT_EQ(text(coins->valueText), "11");
    app->runFrames(1);
    EXPECT_EQ(text(coins->valueText), "10");

    // From 10 to 150 is 140, so fourteen steps of 10 are expected: 20, 30 and so on up to 150.
    Currency::SetValue(ItemType::Coin, 150);
    std::vector<std::string> seen{text(coins->valueText)};
    bool swelled = false;
    for (int frame = 0; frame < 60; ++frame) {
        app->runFrames(1);
        // Notes a text only when it differs from the last one, so it does not matter how many
        // frames each step stays on screen.
        if (seen.back() != text(coins->valueText)) seen.push_back(text(coins->valueText));
        if (coins->valueText->gameObject()->transform().localScale.x > 1.01f) swelled = true;
    }
    std::vector<std::string> expected{"10"};
    for (int v = 20; v <= 150; v += 10) expected.push_back(std::to_string(v));
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(swelled);
    // The text grows while it counts and has to be back at its normal size at the end.
    EXPECT_FLOAT_EQ(coins->valueText->gameObject()->transform().localScale.x, 1.0f);

    // two changes close together: the one that ends last shows the true value
    Currency::SetValue(ItemType::Coin, 500);
    // Three frames are too few for the first count to finish, so the second change arrives in the
    // middle of it.
    app->runFrames(3);
    Currency::SetValue(ItemType::Coin, 20);
    app->advance(1);
    EXPECT_EQ(text(coins->valueText), "20");
    // a counter off screen catches up when it shows again
    Currency::SetValue(ItemType::Gem, 777);
    UIController::instance()->showScreen("GameUI");
    // The change was made while the board's header was out of view, so its counter has to read the
    // value when it opens.
    app->advance(2);
    EXPECT_EQ(text(counterIn(boardHeader(), "GemsCurrency")->valueText), "777");
}

TEST_F(CounterGame, TheExperienceCounterShowsTheLevelBarAndOpensTheLevelUpAtTheThreshold) {
    boot();
    Currency* exp = counterIn(roomHeader(), "ExpCurrency");
    ASSERT_EQ(Currency::exp_(), exp);
    // The stored experience is a running total. a is the total at which the present level begins
    // and b the one for the next, so the bar shows the value minus a, out of b minus a.
    const int lvl = LevelController::level();
    const int a = LevelController::expSumToLevel(lvl);
    const int b = LevelController::expSumToLevel(lvl + 1);
    ASSERT_GT(b, a) << "the sample level table has a next level";
    EXPECT_GE(Currency::GetValue(ItemType::Exp), a);  // raised to the level's start when it registered

    Popup* levelPopup = UIController::popups().find("LevelPopup");
    ASSERT_NE(levelPopup, nullptr);
    // One point below the threshold: the bar is almost full, but neither the shine nor the popup
    // may appear yet.
    Currency::SetValue(ItemType::Exp, b - 1);
    settle();
    EXPECT_EQ(text(exp->valueText), std::to_string(b - 1 - a) + "/" + std::to_string(b - a));
    EXPECT_EQ(text(exp->levelText), std::to_string(lvl));
    EXPECT_FLOAT_EQ(exp->expProgressBar->maxValue(), static_cast<float>(b - a));
    EXPECT_FLOAT_EQ(exp->expProgressBar->value(), static_cast<float>(b - 1 - a));
    EXPECT_FALSE(exp->expShine->activeSelf());
    EXPECT_FALSE(levelPopup->gameObject()->activeSelf());

    Currency::SetValue(ItemType::Exp, b);
    settle();
    EXPECT_TRUE(exp->expShine->activeSelf());
    EXPECT_TRUE(levelPopup->gameObject()->activeSelf());

    // a counter made later does not take the experience counter's place
    auto* later = GameObject::Create("ExpCurrency2", roomHeader());
    later->AddComponent<Currency>()->type = ItemType::Exp;
    // The frame lets the new counter come up and try to register.
    app->runFrames(1);
    EXPECT_EQ(Currency::exp_(), exp);
}

TEST_F(CounterGame, ExperienceBelowTheLevelsStartIsRaisedWhenTheCounterComesUp) {
    // The level and the experience are written before the main scene runs, so the counter finds a
    // level 3 player with 0 points, less than that level needs.
    start();
    app->prefs().SetInt("PLAYER_LEVEL", 3);
    app->prefs().SetInt("CURRENCY_Exp", 0);
    ASSERT_TRUE(runUntilScene("0_Main"));
    const int floor = LevelController::expSumToLevel(3);
    ASSERT_GT(floor, 0);
    EXPECT_EQ(Currency::GetValue(ItemType::Exp), floor);
    // The raised value must be in the save too. The default of -1 could not pass for a stored 0.
    EXPECT_EQ(app->prefs().GetInt("CURRENCY_Exp", -1), floor);
}

TEST_F(CounterGame, TheEnergyCounterShowsTheNextPointOrTheInfiniteTimeLeft) {
    boot();
    Currency* counter = counterIn(roomHeader(), "EnergyCurrency");
    ASSERT_NE(counter, nullptr);
    // One energy point takes 120 seconds, so a start 119 seconds ago leaves 00:01. At 100 the
    // energy is full and there is no timer. The infinite row stands last because its time runs on
    // and is used further down.
    struct Case {
        const char* what;
        int energy, startAgo, infiniteSeconds;
        bool value, timer, infinite;
        const char* timerText;
        const char* infiniteText;
    } cases[] = {
        {"one second to the next point", 98, 119, 0, true, true, false, "00:01", ""},
        {"a whole period to go", 98, 0, 0, true, true, false, "02:00", ""},
        {"full: no timer", 100, 119, 0, true, false, false, "", ""},
        {"infinite for a minute and a half", 50, 0, 90, false, false, true, "", "01:30"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Currency::SetValue(ItemType::Energy, c.energy);
        // Set after the energy value, so the start of the period is the one the row asks for.
        Currency::setLastEnergyUpdateTime(TimeUtils::GetTimeStampInt() - c.startAgo);
        if (c.infiniteSeconds) Currency::AddInfiniteEnergyTime(c.infiniteSeconds);
        // Refreshes by hand so that the texts belong to this row, without waiting for the
        // counter's own update.
        counter->RefreshUI();
        EXPECT_EQ(shows(counter->valueText.get()), c.value);
        EXPECT_EQ(shows(counter->timerText.get()), c.timer);
        EXPECT_EQ(shows(counter->InfiniText.get()), c.infinite);
        EXPECT_EQ(counter->InfiniteImage->activeInHierarchy(), c.infinite);
        if (c.timer) {
            EXPECT_EQ(text(counter->timerText), c.timerText);
        }
        if (c.infinite) {
            EXPECT_EQ(text(counter->InfiniText), c.infiniteText);
        }
    }

    // a period that started ahead of the clock (the clock went back since) never counts down from more
    // than a period
    Currency::SetValue(ItemType::Energy, 98);
    // The period starts 4 seconds in the future, which would read 02:04. The update has to bring
    // it back to a full period.
    Currency::setLastEnergyUpdateTime(TimeUtils::GetTimeStampInt() + 4);
    Currency::UpdateEnergyTimer();
    counter->RefreshUI();
    EXPECT_EQ(text(counter->timerText), "02:00");

    // every second by itself (at most a second behind), and back to the value when the period ends
    app->advance(3);
    // The text may have been written just before the last whole second passed, so the value left
    // now and one second more are both accepted.
    const int rest = Currency::infiniteEnergyLeft(ItemType::Energy);
    const auto mmss = [](int t) {
        return (t / 60 < 10 ? "0" : "") + std::to_string(t / 60) + ":" + (t % 60 < 10 ? "0" : "") +
               std::to_string(t % 60);
    };
    ASSERT_LT(rest, 90);
    EXPECT_TRUE(text(counter->InfiniText) == mmss(rest) || text(counter->InfiniText) == mmss(rest + 1))
        << text(counter->InfiniText) << " with " << rest << " s left";
    // More than the time left, so the infinite period ends and the normal value returns without a
    // manual refresh.
    app->advance(90);
    EXPECT_TRUE(shows(counter->valueText.get()));
    EXPECT_FALSE(shows(counter->InfiniText.get()));
    EXPECT_FALSE(counter->InfiniteImage->activeInHierarchy());

    // hours lead once the period holds one: 1 h 5 min read 1:05:00, not 05:00
    struct Long {
        int seconds;
        const char* shown;
    } longs[] = {{3599, "59:59"}, {3600, "1:00:00"}, {3600 + 5 * 60, "1:05:00"}, {25 * 3600 + 7, "25:00:07"}};
    for (const Long& l : longs) {
        SCOPED_TRACE(l.shown);
        // The call adds to what is left, so only the difference is passed: with 3599 left, 1 more
        // makes 3600. A period already over counts as 0 left. 25 hours stay hours and do not
        // become a day.
        Currency::AddInfiniteEnergyTime(l.seconds - std::max(0, Currency::infiniteEnergyLeft(ItemType::Energy)));
        counter->RefreshUI();
        EXPECT_EQ(text(counter->InfiniText), l.shown);
        EXPECT_FALSE(shows(counter->valueText.get()));
    }
}

// The event's pass climbs 5 stars to level 1, then 10 a level up to the shipped last level of 30.
class GoldenStarCounter : public CounterGame {
protected:
    // The event and the reward list keep pointers to these two, so they are members and live as
    // long as the test.
    GoldenPass pass;
    GoldenPassReward reward;
    Currency* stars = nullptr;
    void SetUp() override {
        // The last level is reached at 5 + 29 * 10 = 295 stars.
        pass.starsToLevel.assign(30, 10);
        pass.starsToLevel[0] = 5;
        boot();
        app->advance(1);  // the room has opened, with the story room's counters
        // Set after the boot and before the star counter is switched on, so that the counter comes
        // up with this pass.
        EventController::events() = {{.sceneName = "Event1", .goldenPass = &pass}};
        GameObject* go = roomHeader()->child("GoldenStarsCurrency");
        // The star counter is hidden at the start, so it is switched on by hand and given a frame
        // to come up.
        go->SetActive(true);
        stars = go->GetComponent<Currency>();
        app->runFrames(1);
    }
};

TEST_F(GoldenStarCounter, ShowsThePassLevelsBarAndFullAtTheLastLevel) {
    ASSERT_EQ(GoldenPassController::MaxLv(), 30);
    // a header's star counter is not the one the stars are shown on
    EXPECT_NE(Currency::goldenStars(), stars);
    // The level text names the level being climbed to. 7 stars are 5 for level 1 and 2 of the next
    // 10. 294 minus 5 leaves 289: 28 more levels and 9 stars toward level 30. 300 is past the last
    // threshold, so the bar is simply full at 1/1.
    struct Case {
        int stars;
        const char* value;
        const char* level;
    } cases[] = {{0, "0/5", "1"}, {7, "2/10", "2"}, {294, "9/10", "30"}, {300, "1/1", "Max"}};  // "满", in English
    for (auto& c : cases) {
        SCOPED_TRACE(c.stars);
        Currency::SetValue(ItemType::GoldenStar, c.stars);
        settle();
        EXPECT_EQ(text(stars->valueText), c.value);
        EXPECT_EQ(text(stars->levelText), c.level);
        EXPECT_FALSE(stars->expShine->activeSelf());
    }
    // The bar itself is set to 1 of 1 by the last row, not just its text.
    EXPECT_FLOAT_EQ(stars->expProgressBar->maxValue(), 1.0f);
    EXPECT_FLOAT_EQ(stars->expProgressBar->value(), 1.0f);
}

TEST_F(GoldenStarCounter, TheClaimButtonPulsesWhileAFreeRewardOfTheLevelWaits) {
    reward.id = 1;
    reward.level = 1;
    reward.free = true;
    reward.icon = "reward_icon";
    // The list is shared by the whole program and holds a pointer to this test's reward, so it is
    // emptied again at the end.
    GoldenPass::rewards_() = {&reward};  // the pass of this test alone
    GameObject* button = stars->claimBtnTrans.get();
    ASSERT_NE(button, nullptr);

    Currency::SetValue(ItemType::GoldenStar, 5);  // level 1: the pass announces the claim
    app->runFrames(1);
    ASSERT_EQ(GoldenPassController::level(), 1);
    EXPECT_TRUE(stars->rewardImg->gameObject()->activeSelf());
    EXPECT_EQ(stars->rewardImg->sprite, "reward_icon");
    std::vector<float> scales;
    // Collects the scale over 90 frames, since a single frame could catch the button at its normal
    // size. The pulse has to go both below and above 1 and stay within 5 percent, apart from a
    // small rounding margin.
    for (int i = 0; i < 90; ++i) {
        app->runFrames(1);
        scales.push_back(button->transform().localScale.x);
    }
    const auto [lo, hi] = std::minmax_element(scales.begin(), scales.end());
    EXPECT_LT(*lo, 1.0f);
    EXPECT_GT(*hi, 1.0f);
    EXPECT_GE(*lo, 0.95f - 1e-4f);
    EXPECT_LE(*hi, 1.05f + 1e-4f);

    // The reward is marked first and the event sent after it, so the counter finds nothing left to
    // claim when it reacts. The icon then hides and the button returns to its normal size.
    reward.claimed(true);
    EventManager::GetInstance().DispatchEvent(CustomEventType::GOLDREWARD_CLAIM);
    app->runFrames(2);
    EXPECT_FALSE(stars->rewardImg->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(button->transform().localScale.x, 1.0f);
    GoldenPass::rewards_().clear();
}

TEST_F(CounterGame, CountersShowTheStoredValuesAfterARestart) {
    boot();
    Currency::SetValue(ItemType::Coin, 1234);
    Currency::SetValue(ItemType::Gem, 56);
    Currency::SetValue(ItemType::Energy, 77);
    settle();
    restart();
    // The header is looked up again because the restart built new objects.
    EXPECT_EQ(text(counterIn(roomHeader(), "CoinsCurrency")->valueText), "1234");
    EXPECT_EQ(text(counterIn(roomHeader(), "GemsCurrency")->valueText), "56");
    EXPECT_EQ(text(counterIn(roomHeader(), "EnergyCurrency")->valueText), "77");
}

}  // namespace
