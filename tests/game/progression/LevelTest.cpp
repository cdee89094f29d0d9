#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/AttributionSink.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/economy/Currency.h"
#include "game/progression/LevelController.h"
#include "game/progression/LevelPopup.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/MainUiFixture.h"
#include "tests/support/UiInput.h"

namespace {

class LevelTest : public ui_test::MainUiTest {
protected:
    void SetUp() override {
        MainUiTest::SetUp();
        waitForTheRoom();
    }
    // The game opens on a switch to the room behind the splash, which takes the taps until it has gone.
    void waitForTheRoom() {
        // The limit of 600 frames turns a splash that never goes into a failed assertion below
        // instead of an endless loop.
        for (int i = 0; i < 600 && UIController::instance()->splash->gameObject()->activeInHierarchy(); ++i)
            app->runFrames(1);
        ASSERT_FALSE(UIController::instance()->splash->gameObject()->activeInHierarchy());
    }
    static engine::Prefs& prefs() { return engine::App::current().prefs(); }
    // Looked up by name on each call, so no pointer from before a restart is used after it.
    static LevelPopup* view() { return object("LevelPopup")->GetComponent<LevelPopup>(); }
    static engine::GameObject* slots() { return view()->rewardsGroup.get(); }
    // The popup keeps spare slots as inactive children, so only the active ones stand for rewards
    // of the row.
    static std::vector<engine::GameObject*> shownSlots() {
        std::vector<engine::GameObject*> out;
        for (std::size_t i = 0; i < slots()->childCount(); ++i)
            if (slots()->child(static_cast<int>(i))->activeSelf()) out.push_back(slots()->child(static_cast<int>(i)));
        return out;
    }
    // A small table whose thresholds are easy to read: level 2 at 10, 3 at 30, 4 at 60, 5 at 100.
    static void smallTable() {
        auto& rows = LevelController::instance()->rewards;
        // The table is loaded afresh before it is cut, so the rows keep their configured items and
        // only the steps change. A second call starts from the full table again.
        rows = LevelController::loadRewards("Configs/LevelRewards");
        ASSERT_GE(rows.size(), 5u);
        // Each entry is the step from the level before, not a total. The threshold is the running
        // sum: level 4 needs 0 + 10 + 20 + 30 = 60.
        const int steps[] = {0, 10, 20, 30, 40};
        rows.resize(5);
        for (int i = 0; i < 5; ++i) rows[static_cast<std::size_t>(i)].expToLvl = steps[i];
    }
    void setExp(int value) { Currency::SetValue(ItemType::Exp, value); }
    void openPopup() {
        UIController::showPopup("LevelPopup");
        app->advance(0.5);  // slid in, reward slots grown
    }
    bool tapClaim() { return testing_support::tapObject(*app, view()->levelUpButton->gameObject()); }
    // What the claim of the row for the level pays, by currency.
    static std::map<ItemType, int> rowPays(int lvl) {
        std::map<ItemType, int> out;
        // Several items of one type add up under one key, and items that are not consumable are
        // left out, so the result can be compared directly with the change in the balances.
        for (Item* item : LevelController::rewardRow(lvl)->items)
            if (item->consumable()) out[item->type] += item->count;
        return out;
    }
    static int count(const std::string& event) {
        int n = 0;
        // The comparison converts to 0 or 1, so the sum is the number of recorded events with this
        // name.
        for (const auto& e : engine::PublisherSdkStandIn::current().events) n += e.name == event;
        return n;
    }
    static int analytics(const std::string& name) {
        int n = 0;
        for (const auto& e : engine::AnalyticsSinkStandIn::current().events) n += e.name == name;
        return n;
    }
};

TEST_F(LevelTest, TheSampleTableIsLongAndStartsWithSmallSteps) {
    const auto& rows = LevelController::instance()->rewards;
    ASSERT_GE(rows.size(), 10u);
    EXPECT_EQ(rows[0].expToLvl, 0) << "level 1 needs no experience";
    // Row 0 belongs to level 1, which nobody has to reach, so the rules for steps and rewards
    // start at row 1.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GT(rows[i].expToLvl, 0) << i;
        EXPECT_FALSE(rows[i].items.empty()) << i;
        EXPECT_LE(rows[i].items.size(), slots()->childCount()) << "every reward of row " << i << " has a slot";
    }
    EXPECT_LE(LevelController::expSumToLevel(3), 30) << "the first levels come quickly";
}

TEST_F(LevelTest, TheNextLevelIsAvailableOnceTheTotalExperienceReachesIt) {
    smallTable();
    // The total is compared with the threshold of the level after the current one. At level 2 that
    // is 30, so 29 fails and 30 passes; at level 1 a total of 500 passes however far it
    // overshoots.
    struct Case {
        int level, exp;
        bool available;
    } cases[] = {{1, 0, false}, {1, 9, false}, {1, 10, true}, {2, 29, false}, {2, 30, true},
                 {3, 59, false}, {3, 60, true}, {4, 100, true}, {1, 500, true}};
    for (const Case& c : cases) {
        LevelController::level(c.level);
        setExp(c.exp);
        EXPECT_EQ(LevelController::availableToLevelUp(), c.available) << "level " << c.level << ", exp " << c.exp;
    }
}

TEST_F(LevelTest, AFreshInstallReportsLevelOneOnceAndLaterRunsOnlyNewLevels) {
    auto& sdk = engine::PublisherSdkStandIn::current();
    EXPECT_EQ(LevelController::level(), 1);
    EXPECT_EQ(sdk.levelStarts, (std::vector<std::string>{"1"}));
    EXPECT_EQ(prefs().GetInt("lastTjLevel", 0), 1);
    // Setting the same level again goes through the same reporting path, and the stored
    // lastTjLevel holds the second report back.
    LevelController::level(1);
    EXPECT_EQ(sdk.levelStarts.size(), 1u) << "a level already reported is not reported again";

    restart();
    EXPECT_EQ(LevelController::level(), 1);
    EXPECT_TRUE(engine::PublisherSdkStandIn::current().levelStarts.empty());
    LevelController::level(2);
    EXPECT_EQ(engine::PublisherSdkStandIn::current().levelStarts, (std::vector<std::string>{"2"}));
    EXPECT_EQ(prefs().GetInt("lastTjLevel", 0), 2);

    LevelController::level(0);  // refused: levels start at 1
    EXPECT_EQ(LevelController::level(), 2);
    EXPECT_EQ(prefs().GetInt("PLAYER_LEVEL", 0), 2);
}

TEST_F(LevelTest, ThePopupShowsTheNextLevelAndItsRewardsWithTheButtonOnlyWithTheExperience) {
    smallTable();
    setExp(5);
    openPopup();
    EXPECT_EQ(view()->txt->text, "2");
    // The row is looked up by the current level, 1, while the popup's text names the level to be
    // reached, 2.
    const auto& row = *LevelController::rewardRow(1);
    const auto shown = shownSlots();
    ASSERT_EQ(shown.size(), row.items.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto* chip = shown[i]->child("Chip");
        ASSERT_NE(chip, nullptr);
        // Pointers are compared: the chip has to show the very item of the table row, in the row's
        // order.
        EXPECT_EQ(chip->GetComponent<Chip>()->item, row.items[i]);
        EXPECT_FLOAT_EQ(shown[i]->transform().localScale.x, 1) << "grown in";
        EXPECT_FALSE(shown[i]->child("TitleText")->GetComponent<engine::Text>()->text.empty());
    }
    EXPECT_FALSE(view()->levelUpButton->interactable);
    auto* bar = view()->expProgress->GetComponent<engine::Slider>();
    // At level 1 the bar ends at the first step, 10, and stands at the 5 gained so far.
    EXPECT_FLOAT_EQ(bar->maxValue(), 10);
    EXPECT_FLOAT_EQ(bar->value(), 5);

    UIController::hidePopup("LevelPopup");
    app->advance(0.5);
    setExp(10);
    openPopup();
    EXPECT_TRUE(view()->levelUpButton->interactable) << "set up again on every show";
    EXPECT_EQ(shownSlots().size(), row.items.size()) << "the slots' chips are reused, not doubled";
    // The two children are the chip and the title text. A third would mean that the second show
    // had added another chip.
    for (auto* slot : shownSlots()) EXPECT_EQ(slot->childCount(), 2u);
}

TEST_F(LevelTest, BeyondTheTableThePopupShowsTheLastRow) {
    const auto& rows = LevelController::instance()->rewards;
    // Ten levels past the end of the table. With 12 rows this is level 22, the popup's text reads
    // 23, and the row shown is still the last one.
    LevelController::level(static_cast<int>(rows.size()) + 10);
    openPopup();
    EXPECT_EQ(view()->txt->text, std::to_string(rows.size() + 11));
    EXPECT_EQ(LevelController::rewardRow(LevelController::level()), &rows.back());
    ASSERT_EQ(shownSlots().size(), rows.back().items.size());
    for (std::size_t i = 0; i < shownSlots().size(); ++i)
        EXPECT_EQ(shownSlots()[i]->child("Chip")->GetComponent<Chip>()->item, rows.back().items[i]);
}

TEST_F(LevelTest, AClaimPaysTheRewardsOnceRaisesTheLevelAndTellsEveryone) {
    smallTable();
    const auto pays = rowPays(1);
    ASSERT_FALSE(pays.empty());
    std::map<ItemType, int> before;
    // The balances are noted first because the claim is checked by the difference, whatever amount
    // the game starts with.
    for (auto [type, n] : pays) before[type] = Currency::GetValue(type);
    // 15 lies between the thresholds 10 and 30, so exactly one level can be claimed and the popup
    // has no reason to stay open.
    setExp(15);
    openPopup();

    ASSERT_TRUE(tapClaim());
    EXPECT_TRUE(tapClaim()) << "a second tap before the popup has gone";
    view()->levelUpClick();  // and one that slips past the greyed button
    // Long enough for the rewards to arrive and the popup to close before the balances are read.
    app->advance(3);

    EXPECT_EQ(LevelController::level(), 2);
    EXPECT_EQ(prefs().GetInt("PLAYER_LEVEL", 0), 2);
    EXPECT_EQ(Currency::GetValue(ItemType::Exp), 15) << "experience is kept, never spent";
    for (auto [type, n] : pays) EXPECT_EQ(Currency::GetValue(type), before[type] + n) << static_cast<int>(type);
    EXPECT_FALSE(open("LevelPopup")) << "closed after the claim";
    EXPECT_FALSE(view()->levelUpButton->interactable);

    auto& sdk = engine::PublisherSdkStandIn::current();
    EXPECT_EQ(count("self_merge"), 1);
    for (const auto& e : sdk.events)
        if (e.name == "self_merge") {
            // The whole map is compared, so an extra parameter would fail as well. The level sent
            // is the new one, not the one the claim started from.
            EXPECT_EQ(e.params, (std::map<std::string, std::string>{{"level", "2"}}));
        }
    EXPECT_EQ(sdk.levelStarts.back(), "2");
    EXPECT_EQ(analytics("LevelUp"), 1);
    for (const auto& e : engine::AnalyticsSinkStandIn::current().events)
        if (e.name == "LevelUp") {
            EXPECT_EQ(e.param("PlayerLevel")->asInteger(), 2);
        }
    EXPECT_TRUE(engine::AttributionSinkStandIn::current().sent("af_levelup_2"));
    // The line is logged at error level although the claim succeeded; the test fixes both its text
    // and its level.
    EXPECT_TRUE(engine::Log::Contains("level====>2", engine::LogLevel::Error));
}

TEST_F(LevelTest, OneLargeGainClaimsLevelAfterLevelEachWithItsOwnRewards) {
    smallTable();
    setExp(60);  // covers levels 2, 3 and 4
    const int coins = Currency::GetValue(ItemType::Coin);
    int expected = coins;
    // The claim made at level lvl pays the row of lvl, so levels 1 to 3 cover the way to level 4.
    // A row without coins adds 0, because the map creates the missing entry.
    for (int lvl = 1; lvl <= 3; ++lvl) expected += rowPays(lvl)[ItemType::Coin];
    // Opened once for all three claims: while another level is available the popup stays and shows
    // the next one.
    openPopup();
    for (int lvl = 2; lvl <= 4; ++lvl) {
        EXPECT_EQ(view()->txt->text, std::to_string(lvl));
        EXPECT_TRUE(view()->levelUpButton->interactable) << lvl;
        ASSERT_TRUE(tapClaim());
        app->advance(0.5);
        EXPECT_EQ(LevelController::level(), lvl);
    }
    EXPECT_FALSE(view()->levelUpButton->interactable) << "level 5 needs 100";
    // This tap lands on a disabled button; the level, the coins and the event count below show
    // that it changes nothing.
    tapClaim();
    app->advance(3);
    EXPECT_EQ(LevelController::level(), 4);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), expected);
    EXPECT_EQ(count("self_merge"), 3);
}

TEST_F(LevelTest, AttributionHearsOfTheFirstLevelsAndEveryFifthUpToThirty) {
    auto& rows = LevelController::instance()->rewards;
    for (auto& row : rows) row.items.clear();  // nothing to fly: only the reports
    // Claims levels 2 to 40 one by one. Setting the level on each round makes it independent of
    // the claim before, and the range runs past 30 so that 35 and 40 would show up if they were
    // reported.
    for (int lvl = 1; lvl < 40; ++lvl) {
        LevelController::level(lvl);
        setExp(LevelController::expSumToLevel(lvl + 1));
        view()->levelUpClick();
    }
    std::vector<std::string> levelUps;
    for (const auto& e : engine::AttributionSinkStandIn::current().events)
        if (e.rfind("af_levelup_", 0) == 0) levelUps.push_back(e);
    EXPECT_EQ(levelUps, (std::vector<std::string>{"af_levelup_2", "af_levelup_3", "af_levelup_4", "af_levelup_5",
                                                  "af_levelup_10", "af_levelup_15", "af_levelup_20",
                                                  "af_levelup_25", "af_levelup_30"}));
}

TEST_F(LevelTest, TheLevelAndAClaimCutShortByAQuitSurviveARestart) {
    smallTable();
    const auto pays = rowPays(1);
    std::map<ItemType, int> before;
    for (auto [type, n] : pays) before[type] = Currency::GetValue(type);
    // Enough for level 2 at 10 but not for level 3 at 30, so after the restart no further claim
    // may be open.
    setExp(12);
    openPopup();
    ASSERT_TRUE(tapClaim());  // the rewards are still on their way when the game ends

    restart();
    waitForTheRoom();
    // The new run has loaded its own full table, so the short one has to be put back before
    // thresholds are compared.
    smallTable();
    EXPECT_EQ(LevelController::level(), 2);
    EXPECT_EQ(Currency::GetValue(ItemType::Exp), 12);
    // Equality checks both ways: the rewards in flight were not lost by the quit, and they were
    // not paid a second time on the next start.
    for (auto [type, n] : pays) EXPECT_EQ(Currency::GetValue(type), before[type] + n) << static_cast<int>(type);
    EXPECT_TRUE(engine::PublisherSdkStandIn::current().levelStarts.empty()) << "level 2 was reported last run";
    EXPECT_FALSE(LevelController::availableToLevelUp());
    openPopup();
    EXPECT_EQ(view()->txt->text, "3");
    EXPECT_FALSE(view()->levelUpButton->interactable);
}

}  // namespace
