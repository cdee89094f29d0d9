#include <gtest/gtest.h>

#include <optional>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/AnalyticsSink.h"
#include "game/board/FieldController.h"
#include "game/board/InventoryController.h"
#include "game/board/ItemsController.h"
#include "game/economy/Currency.h"
#include "game/liveops/AchievementsManager.h"
#include "game/liveops/AchievementsManagerExtensions.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPassController.h"
#include "game/services/AnalyticsController.h"
#include "tests/support/GameFixture.h"

using engine::App;
using engine::GameObject;

namespace {

// The event controller with the analytics controller beside it, on a save that outlives each run.
class EventControllerTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::unique_ptr<App> app;
    EventController* events = nullptr;

    // A new run on the same save; the configs given stand for the loaded data assets.
    void run(int configs = 1) {
        app.reset();
        app = std::make_unique<App>(testing_support::quietOptions(dir.file("save.db")));
        testing_support::giveConsent(*app);
        for (int i = 0; i < configs; ++i)
            EventController::events().push_back({"Event" + std::to_string(i + 1), std::make_shared<FieldConfig>()});
        App::BuildScope scope;
        GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>();
        events = GameObject::Create("EventController")->AddComponent<EventController>();
    }
    engine::Prefs& prefs() { return app->prefs(); }
    bool laidOutNew() { return engine::Log::Contains("FieldController init: new board EVENT_"); }
    bool restored() { return engine::Log::Contains("FieldController init: saved chips EVENT_"); }
};

TEST_F(EventControllerTest, TheFeatureOpensAtTheStoredTaskThreshold) {
    struct Case {
        std::optional<int> tasks, threshold;
        bool open;
    } cases[] = {{{}, {}, false}, {14, {}, false}, {15, {}, true}, {16, {}, true},
                 {{}, 0, true},   {3, 4, false},   {4, 4, true},    {-1, -2, true}};
    run();
    for (auto& c : cases) {
        prefs().DeleteKey("taskTotalNum");
        prefs().DeleteKey("EventOpenLv");
        if (c.tasks) prefs().SetInt("taskTotalNum", *c.tasks);
        if (c.threshold) prefs().SetInt("EventOpenLv", *c.threshold);
        EXPECT_EQ(EventController::CheckOpen(), c.open)
            << c.tasks.value_or(-99) << " tasks, threshold " << c.threshold.value_or(-99);
    }
}

TEST_F(EventControllerTest, TheEventBoardIsLaidOutOnceAndRestoredAfterwards) {
    run();
    EXPECT_EQ(EventController::instance(), events);
    EXPECT_FALSE(EventController::isEvent());
    events->activateEventVars();
    EXPECT_TRUE(EventController::isEvent());
    EXPECT_EQ(FieldController::fn(), "");
    EXPECT_EQ(FieldController::fn2(), "EVENT_");
    EXPECT_TRUE(FieldController::fieldEventInitialized());
    EXPECT_TRUE(laidOutNew());
    EXPECT_EQ(prefs().GetInt("EVENT_FIELD_CREATED"), 1);

    events->deactivateEventVars();
    EXPECT_FALSE(EventController::isEvent());
    EXPECT_EQ(FieldController::fn2(), "");
    engine::Log::ClearLines();
    events->activateEventVars();  // the same run keeps the board it built
    EXPECT_FALSE(laidOutNew());
    EXPECT_FALSE(restored());

    prefs().SetInt("CHIP_LAST_ID", 0);  // chips were made: a board to restore
    run();  // a later run restores it from the saved chips
    EXPECT_FALSE(EventController::isEvent());
    events->activateEventVars();
    EXPECT_TRUE(restored());
    EXPECT_FALSE(laidOutNew());
}

TEST_F(EventControllerTest, WithoutAConfigTheBoardWaitsInsteadOfMarkingItselfBuilt) {
    run(0);
    EXPECT_TRUE(engine::Log::Contains("no event configs loaded", engine::LogLevel::Warning));
    EXPECT_EQ(EventController::currentEvent(), nullptr);
    events->activateEventVars();
    EXPECT_TRUE(EventController::isEvent());
    EXPECT_FALSE(FieldController::fieldEventInitialized());
    EXPECT_FALSE(prefs().HasKey("EVENT_FIELD_CREATED"));

    run(2);
    EventController::setCurrentEventId(3);  // beyond the configs
    EXPECT_EQ(EventController::currentEvent(), nullptr);
    EventController::setCurrentEventId(2);
    ASSERT_NE(EventController::currentEvent(), nullptr);
    EXPECT_EQ(EventController::currentEvent()->sceneName, "Event2");
    run(2);
    EXPECT_EQ(EventController::currentEventId(), 2);
}

TEST_F(EventControllerTest, StartingAnEventDropsTheLastEventsChips) {
    run();
    prefs().SetString("CHIPS_IDS", "1,2,,3,4");
    prefs().SetString("CHIP_2_FIELD_NAME", "EVENT_");
    prefs().SetString("CHIP_4_FIELD_NAME", "EVENT_");
    prefs().SetString("CHIP_3_FIELD_NAME", "");
    prefs().SetInt("EVENT_FIELD_CREATED", 1);
    events->startEvent();
    EXPECT_EQ(prefs().GetString("CHIPS_IDS"), "1,,3");
    EXPECT_EQ(prefs().GetInt("EVENT_FIELD_CREATED", -1), 0);
    EXPECT_TRUE(events->EventActive);
    app->runFrames(1);
    EXPECT_TRUE(engine::AnalyticsSinkStandIn::current().sent("StartEvent"));
    EXPECT_TRUE(engine::Log::Contains("startEvent: 1 canNewEventStart: True"));
}

TEST_F(EventControllerTest, AnEventThatMayNotStartChangesNothing) {
    run();
    prefs().SetString("CHIPS_IDS", "2");
    prefs().SetString("CHIP_2_FIELD_NAME", "EVENT_");
    events->canNewEventStart = false;
    events->startEvent();
    EXPECT_EQ(prefs().GetString("CHIPS_IDS"), "2");
    EXPECT_FALSE(events->EventActive);
    EXPECT_TRUE(engine::Log::Contains("startEvent: 1 canNewEventStart: False"));
}

TEST_F(EventControllerTest, TheEndTakesBackWhatTheBoughtPassGave) {
    for (bool bought : {true, false}) {
        SCOPED_TRACE(bought);
        run();
        prefs().SetInt("INVENTORY_SLOTS_COUNT", 4);
        prefs().SetInt("LastEventEnergyUpdateTime", 12345);
        GoldenPassController::setIsBought(bought);
        Currency::setMaxEnergy(125);
        events->EventActive = true;
        events->activateEventVars();
        events->endEvent();
        EXPECT_EQ(Currency::maxEnergy(), 100);  // the cap follows the status: no VIP, no pass
        EXPECT_EQ(InventoryController::slotsCount(), bought ? 1 : 4);
        EXPECT_EQ(Currency::LastEventEnergyUpdateTime(), 0);
        EXPECT_EQ(prefs().GetInt("LastEventEnergyUpdateTime", -1), 0);
        EXPECT_FALSE(GoldenPassController::isBought());
        EXPECT_EQ(prefs().GetInt("GOLDEN_PASS", -1), 0);
        EXPECT_EQ(prefs().GetInt("CURRENCY_EventEnergy", -1), 100);
        EXPECT_FALSE(EventController::isEvent());  // the end leaves the event room first
        EXPECT_EQ(FieldController::fn2(), "");
        EXPECT_FALSE(FieldController::fieldEventInitialized());
        EXPECT_FALSE(events->EventActive);
        EXPECT_TRUE(engine::Log::Contains("endEvent", engine::LogLevel::Error));
    }
}

TEST_F(EventControllerTest, EventPlayedIsReadOnceAndWrittenThrough) {
    run();
    prefs().SetInt("EVENT_PLAYED", 1);
    EXPECT_TRUE(EventController::eventPlayed());
    prefs().SetInt("EVENT_PLAYED", 0);
    EXPECT_TRUE(EventController::eventPlayed());  // the first read holds for the run
    EventController::setEventPlayed(false);
    EXPECT_EQ(prefs().GetInt("EVENT_PLAYED", -1), 0);
    EventController::setEventPlayed(true);
    run();
    EXPECT_TRUE(EventController::eventPlayed());
}

struct FakeAchievement : Achievements::IAchievement {
    int level, maxLevel;
    std::uint64_t quantity, threshold;
    FakeAchievement(int l, int m, std::uint64_t q, std::uint64_t t) : level(l), maxLevel(m), quantity(q), threshold(t) {}
    int Level() const override { return level; }
    int MaxLevel() const override { return maxLevel; }
    std::uint64_t Quantity() const override { return quantity; }
    std::uint64_t ThresholdQuantity() const override { return threshold; }
};

struct FakeManager : Achievements::IAchievementsManager {
    std::vector<std::shared_ptr<Achievements::IAchievement>> list;
    const std::vector<std::shared_ptr<Achievements::IAchievement>>& Achievements() const override { return list; }
};

TEST(AchievementsTest, OnlyAchievementsWithAStarToClaimAreCounted) {
    FakeManager m;
    m.list = {std::make_shared<FakeAchievement>(0, 3, 5, 5),   // threshold reached
              std::make_shared<FakeAchievement>(1, 3, 4, 10),  // in progress
              std::make_shared<FakeAchievement>(3, 3, 99, 10),  // all stars claimed
              std::make_shared<FakeAchievement>(0, 1, 0, 0),   // a first star at 0
              nullptr};
    EXPECT_EQ(Achievements::AchievementsManagerExtensions::GetReadyToClaimCount(m), 2);
}

TEST(AchievementsTest, TheRegistryIsBuiltOnceARun) {
    App app(testing_support::quietOptions());
    auto* first = &Achievements::AchievementsManager::Instance();
    EXPECT_EQ(&Achievements::AchievementsManager::Instance(), first);
    EXPECT_EQ(Achievements::AchievementsManagerExtensions::GetReadyToClaimCount(*first), 0);
}

}  // namespace
