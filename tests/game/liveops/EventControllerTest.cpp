/*
 * These tests drive the event controller through its static calls and its instance, without the
 * shipped content. Each test builds an App on a temporary save, adds hand-made configs and two
 * countdowns, moves the clock or the stored values, then calls the controller. Results are read
 * back from the preferences, the log and the analytics sink, so a check can tell what is merely in
 * memory from what a later run would find. Calling run() again inside one test acts as a restart:
 * the save stays, the App and the controller are new. Two further tests cover achievements, the
 * first on fakes that carry nothing but numbers.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/AnalyticsSink.h"
#include "game/board/FieldController.h"
#include "game/board/InventoryController.h"
#include "game/board/ItemsController.h"
#include "game/core/Timer.h"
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

// The event controller with the analytics controller and its two countdowns beside it, on a save that
// outlives each run and a content folder of no assets of its own.
class EventControllerTest : public ::testing::Test {
protected:
    // Declared before app and therefore destroyed after it, so the folder object outlives the App
    // whose save lies in it.
    testing_support::TempDir dir;
    std::unique_ptr<App> app;
    // Set anew by each run(); a copy kept from an earlier run belongs to an App that is gone.
    EventController* events = nullptr;
    FieldConfig field;

    // A new run on the same save; the configs given (ids 1 to configs) stand for the loaded data assets.
    void run(int configs = 1) {
        // The old App has to go before the next one opens the same save. Assigning the new App
        // directly would construct it while the old one is still alive.
        app.reset();
        auto options = testing_support::quietOptions(dir.file("save.db"));
        options.contentDir = dir.path().string();
        app = std::make_unique<App>(options);
        testing_support::giveConsent(*app);
        // With no offset, local midnights and Mondays fall on the same instants as the UTC times
        // the tests set.
        engine::Clocks::SetZoneOffsetSeconds(0);
        // Ids start at 1 but positions at 0, so id 2 sits at events()[1]. The list is filled
        // before the controller is created, and run(0) leaves it untouched for the test without
        // configs.
        for (int i = 0; i < configs; ++i)
            EventController::events().push_back(
                {.sceneName = "Event" + std::to_string(i + 1), .fieldConfig = &field, .id = i + 1});
        // The scope stays open until run() returns, so the titles, the start flags and the
        // controller's timer pointers are all set inside it.
        App::BuildScope scope;
        GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>();
        auto* go = GameObject::Create("EventController");
        events = go->AddComponent<EventController>();
        // Each pair holds the address of a controller field and a title; the new Timer is stored
        // through that address at the end of the loop body. The titles matter beyond display: the
        // stored keys the tests read, such as EventTimer and EventDelayTimer, begin with them.
        for (auto [timer, title] : {std::pair{&events->timer, "Event"}, std::pair{&events->timerDelay, "EventDelay"}}) {
            auto* t = GameObject::Create(title, go)->AddComponent<Timer>();
            t->title = title;
            // Neither countdown may begin by itself; a test that wants one running calls
            // startTimer().
            t->startOnInit = false;
            *timer = t;
        }
    }
    engine::Prefs& prefs() { return app->prefs(); }
    // Both helpers search the lines collected since the log was last cleared, so a test that asks
    // about a second activation has to clear it first.
    bool laidOutNew() { return engine::Log::Contains("FieldController init: new board EVENT_"); }
    bool restored() { return engine::Log::Contains("FieldController init: saved chips EVENT_"); }
};

// The feature is open when the task count is not below the threshold. A missing threshold behaves
// as 15, so 14 tasks stay closed and 15 open, while a missing count passes a threshold of 0.
// Negative values compare the same way: -1 is not below -2.
TEST_F(EventControllerTest, TheFeatureOpensAtTheStoredTaskThreshold) {
    struct Case {
        std::optional<int> tasks, threshold;
        bool open;
    } cases[] = {{{}, {}, false}, {14, {}, false}, {15, {}, true}, {16, {}, true},
                 {{}, 0, true},   {3, 4, false},   {4, 4, true},    {-1, -2, true}};
    run();
    for (auto& c : cases) {
        // Values stay in the save between cases. Without the deletion the fifth case would still
        // find 16 tasks and pass without ever testing a missing count.
        prefs().DeleteKey("taskTotalNum");
        prefs().DeleteKey("EventOpenLv");
        if (c.tasks) prefs().SetInt("taskTotalNum", *c.tasks);
        if (c.threshold) prefs().SetInt("EventOpenLv", *c.threshold);
        // In the message -99 marks a value that was not stored.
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
    // Only fn2() takes the event prefix on activation; fn() stays as it was.
    EXPECT_EQ(FieldController::fn(), "");
    EXPECT_EQ(FieldController::fn2(), "EVENT_");
    EXPECT_TRUE(FieldController::fieldEventInitialized());
    EXPECT_TRUE(laidOutNew());
    EXPECT_EQ(prefs().GetInt("EVENT_FIELD_CREATED"), 1);

    events->deactivateEventVars();
    EXPECT_FALSE(EventController::isEvent());
    EXPECT_EQ(FieldController::fn2(), "");
    // The first activation logged a new board, and that line would make the next check fail.
    engine::Log::ClearLines();
    events->activateEventVars();  // the same run keeps the board it built
    EXPECT_FALSE(laidOutNew());
    EXPECT_FALSE(restored());

    prefs().SetInt("CHIP_LAST_ID", 0);  // chips were made: a board to restore
    run();  // a later run restores it from the saved chips
    // Being in the event room is not carried over to a new run, although the board built there is.
    EXPECT_FALSE(EventController::isEvent());
    events->activateEventVars();
    EXPECT_TRUE(restored());
    EXPECT_FALSE(laidOutNew());
}

// Activation without a config still switches to the event, but it neither initializes the board
// nor stores EVENT_FIELD_CREATED. A flag stored here would claim a board that was never laid out.
TEST_F(EventControllerTest, WithoutAConfigTheBoardWaitsInsteadOfMarkingItselfBuilt) {
    run(0);
    EXPECT_TRUE(engine::Log::Contains("no event configs loaded", engine::LogLevel::Warning));
    EXPECT_EQ(EventController::currentEvent(), nullptr);
    events->activateEventVars();
    EXPECT_TRUE(EventController::isEvent());
    EXPECT_FALSE(FieldController::fieldEventInitialized());
    EXPECT_FALSE(prefs().HasKey("EVENT_FIELD_CREATED"));

    run(2);
    // The setter accepts an id that no config has; currentEvent() then gives null, so callers must
    // check it.
    EventController::setCurrentEventId(3);  // beyond the configs
    EXPECT_EQ(EventController::currentEvent(), nullptr);
    EventController::setCurrentEventId(2);
    ASSERT_NE(EventController::currentEvent(), nullptr);
    EXPECT_EQ(EventController::currentEvent()->sceneName, "Event2");
    // The new run finds id 2 in the save, since the test does not set it again.
    run(2);
    EXPECT_EQ(EventController::currentEventId(), 2);
}

// Chips 2 and 4 carry the event's field name and are dropped; 1 and 3 stay. The empty entry
// between the commas is kept as it is, so "1,2,,3,4" becomes "1,,3". The created flag goes from 1
// to 0, which lets the next activation lay out a fresh board.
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
    // The controller's state changes within the call; the analytics event is looked for after a
    // frame has run.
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
    // The line is logged for a refused start as well, so its presence shows that startEvent() was
    // called, not that an event began.
    EXPECT_TRUE(engine::Log::Contains("startEvent: 1 canNewEventStart: False"));
}

TEST_F(EventControllerTest, TheEndTakesBackWhatTheBoughtPassGave) {
    for (bool bought : {true, false}) {
        SCOPED_TRACE(bought);
        run();
        Currency::InitCurrency();  // the starting amounts the end goes back to
        // The save is shared by both passes of the loop, and the first one ends with a single
        // slot, so the starting values are stored again for each pass.
        prefs().SetInt("INVENTORY_SLOTS_COUNT", 4);
        prefs().SetInt("LastEventEnergyUpdateTime", 12345);
        Currency::SetValue(ItemType::EventEnergy, 40);
        Currency::SetValue(ItemType::EventCoin, 70);
        GoldenPassController::setIsBought(bought);
        // A raised cap in both passes: it has to fall from 125 to 100 whether or not the pass was
        // bought.
        Currency::setMaxEnergy(125);
        // The running state is set by hand and the room is entered, which is what endEvent() has
        // to undo.
        events->EventActive = true;
        events->activateEventVars();
        events->endEvent();
        EXPECT_EQ(Currency::maxEnergy(), 100);  // the cap follows the status: no VIP, no pass
        // With the pass the slots fall from 4 to 1; without it the 4 slots are the player's own
        // and stay.
        EXPECT_EQ(InventoryController::slotsCount(), bought ? 1 : 4);
        EXPECT_EQ(Currency::LastEventEnergyUpdateTime(), 0);
        // Checked in the save as well as in memory. The fallback of -1 keeps a missing key from
        // passing as 0.
        EXPECT_EQ(prefs().GetInt("LastEventEnergyUpdateTime", -1), 0);
        EXPECT_FALSE(GoldenPassController::isBought());
        EXPECT_EQ(prefs().GetInt("GOLDEN_PASS", -1), 0);
        EXPECT_EQ(Currency::GetValue(ItemType::EventEnergy), 100);
        EXPECT_EQ(prefs().GetInt("CURRENCY_EventEnergy", -1), 100);
        EXPECT_EQ(prefs().GetInt("CURRENCY_EventCoin", -1), 0);
        EXPECT_FALSE(EventController::isEvent());  // the end leaves the event room first
        EXPECT_EQ(FieldController::fn2(), "");
        EXPECT_FALSE(FieldController::fieldEventInitialized());
        EXPECT_FALSE(events->EventActive);
        // This ordinary end is logged at Error level, so the level alone is no sign of a failure.
        EXPECT_TRUE(engine::Log::Contains("endEvent", engine::LogLevel::Error));
    }
}

// An event runs to the next Monday 00:00 local and a delay to a midnight; neither is ever shorter than a
// second.
TEST_F(EventControllerTest, TheEventRunsToMondayAndTheDelayToMidnight) {
    // A Monday 00:00 counts a full week, 7 x 86400 = 604800, not zero. Saturday 18:30 has 19800
    // seconds to midnight plus Sunday's 86400, which makes 106200. The delay aims at the midnight
    // daysToStart days ahead: from Wednesday noon with 1 day that is 43200. With 0 days the
    // midnight is already 18.5 hours past, and the result is raised to 1.
    struct Case {
        const char* name;
        engine::DateTime now;
        int daysToStart;
        int event, delay;
    } cases[] = {
        {"Monday 00:00", {2024, 3, 11, 0, 0, 0}, 2, 604800, 172800},
        {"Wednesday noon", {2024, 3, 13, 12, 0, 0}, 1, 388800, 43200},
        {"Sunday 23:59:59", {2024, 3, 17, 23, 59, 59}, 1, 1, 1},
        {"Saturday 18:30", {2024, 3, 16, 18, 30, 0}, 1, 106200, 19800},
        {"no days to wait", {2024, 3, 16, 18, 30, 0}, 0, 106200, 1},
    };
    run();
    for (const Case& c : cases) {
        engine::Clocks::SetUtcNow(c.now);
        // run() made a single config, so position 0 is the one the delay reads its days from.
        EventController::events()[0].daysToStart = c.daysToStart;
        EXPECT_EQ(EventController::CalcTimeDuration(), c.event) << c.name;
        EXPECT_EQ(EventController::CalcTimeDelayDuration(), c.delay) << c.name;
    }
}

// The rotation goes to the next id, back to 1 after the last; a next config that does not take the pass
// level, or no config of that id, gives the last id.
TEST_F(EventControllerTest, TheRotationChoosesTheNextIdThatTakesThePassLevel) {
    // The pass level is 0 here and the ids are 1, secondId and 3. From 1 the rotation wants id 2:
    // a minimum of 0 accepts it, a minimum of 1 refuses it and gives 3, and with secondId 7 nobody
    // has id 2, which gives 3 too.
    struct Case {
        const char* name;
        int current;
        int secondId, secondMin;  // the config at position 2
        int next;
    } cases[] = {
        {"after the last, the first", 3, 2, 0, 1},
        {"after the first, the second", 1, 2, 0, 2},
        {"the next does not take level 0", 1, 2, 1, 3},
        {"no config has the next id", 1, 7, 0, 3},
    };
    for (const Case& c : cases) {
        run(3);
        auto& list = EventController::events();
        // With the same wide upper limit on all three configs, minPassLevels alone decides whether
        // level 0 is taken.
        for (auto& config : list) config.maxPassLevels = 30;
        list[1].id = c.secondId;
        list[1].minPassLevels = c.secondMin;
        EventController::setCurrentEventId(c.current);
        engine::Clocks::SetUtcNow({2024, 3, 11, 0, 0, 0});
        events->setNewEvent();
        EXPECT_EQ(EventController::currentEventId(), c.next) << c.name;
        EXPECT_EQ(prefs().GetInt("CURRENT_EVENT_ID"), c.next) << c.name;
        EXPECT_TRUE(events->timerDelay->ticking) << c.name;
        // The fallback differs from the expected value, so a missing key cannot pass for a cleared
        // one.
        EXPECT_EQ(prefs().GetString("EventTimer", "x"), "") << c.name;
    }
}

// The first event waits for its week, the unlock and the start of the rotation; an event or a delay that
// runs starts the next event itself.
TEST_F(EventControllerTest, TheFirstEventStartsOnlyWhenEverythingAllowsIt) {
    // The first case meets every condition, exactly on the earliest moment and the lowest task
    // count; each other case breaks one of them.
    struct Case {
        const char* name;
        engine::DateTime now;
        int tasks, id;
        const char* runningTimer;  // "", "Event" or "EventDelay"
        bool starts;
    } cases[] = {
        {"the first event week", {2022, 1, 31, 0, 0, 0}, 15, 1, "", true},
        {"the last second before it", {2022, 1, 30, 23, 59, 59}, 15, 1, "", false},
        {"one task short", {2024, 3, 13, 12, 0, 0}, 14, 1, "", false},
        {"the rotation is elsewhere", {2024, 3, 13, 12, 0, 0}, 15, 2, "", false},
        {"an event runs", {2024, 3, 13, 12, 0, 0}, 15, 1, "Event", false},
        {"the delay before event 1 runs", {2024, 3, 13, 12, 0, 0}, 15, 1, "EventDelay", false},
    };
    for (const Case& c : cases) {
        run(2);
        engine::Clocks::SetUtcNow(c.now);
        prefs().SetInt("taskTotalNum", c.tasks);
        EventController::setCurrentEventId(c.id);
        // The std::string makes this a comparison of text; two const char pointers would compare
        // addresses.
        if (std::string(c.runningTimer) == "Event") events->timer->startTimer();
        if (std::string(c.runningTimer) == "EventDelay") events->timerDelay->startTimer();
        app->runFrames(1);
        // Cleared after the frame, so a start line found below can come only from the call that
        // follows.
        engine::Log::ClearLines();
        events->startFirstEvent();
        EXPECT_EQ(engine::Log::Contains("startEvent: "), c.starts) << c.name;
        EXPECT_EQ(events->isShowTodTutorial, c.starts) << c.name;
    }
}

TEST_F(EventControllerTest, EventPlayedIsReadOnceAndWrittenThrough) {
    run();
    prefs().SetInt("EVENT_PLAYED", 1);
    EXPECT_TRUE(EventController::eventPlayed());
    prefs().SetInt("EVENT_PLAYED", 0);
    EXPECT_TRUE(EventController::eventPlayed());  // the first read holds for the run
    EventController::setEventPlayed(false);
    // The setter replaces the remembered value and stores it at once, with no separate save step.
    EXPECT_EQ(prefs().GetInt("EVENT_PLAYED", -1), 0);
    EventController::setEventPlayed(true);
    // A new run forgets the remembered value and reads the save again, here the true stored just
    // before.
    run();
    EXPECT_TRUE(EventController::eventPlayed());
}

// Level, limit, quantity and threshold are chosen by the test. The other members give fixed
// answers, because the interface demands them and the count does not depend on them.
struct FakeAchievement : Achievements::IAchievement {
    int level, maxLevel;
    std::uint64_t quantity, threshold;
    FakeAchievement(int l, int m, std::uint64_t q, std::uint64_t t) : level(l), maxLevel(m), quantity(q), threshold(t) {}
    int Level() const override { return level; }
    void Level(int value) override { level = value; }
    int MaxLevel() const override { return maxLevel; }
    std::uint64_t Quantity() const override { return quantity; }
    std::uint64_t ThresholdQuantity() const override { return threshold; }

    Achievements::AchievementEvent& Updated() override { return event; }
    Achievements::AchievementEvent& LevelIncreased() override { return event; }
    Achievements::AchievementEvent& Completed() override { return event; }
    Achievements::AchievementEvent& RedyToClaim() override { return event; }
    Achievements::AchievementEvent& Claimed() override { return event; }
    const std::string& Id() const override { return id; }
    const std::string& Icon() const override { return id; }
    std::string Title() const override { return id; }
    std::string Description() const override { return id; }
    const std::vector<OfferItem>& Rewards() const override { return rewards; }
    Achievements::IAchievementAction* Action() override { return nullptr; }

    // The interface returns references, so these objects have to live as long as the achievement.
    // One event serves all five signals, and one string serves as id, icon and texts.
    Achievements::AchievementEvent event;
    std::string id = "fake";
    std::vector<OfferItem> rewards;
};

struct FakeManager : Achievements::IAchievementsManager {
    std::vector<std::shared_ptr<Achievements::IAchievement>> list;
    const std::vector<std::shared_ptr<Achievements::IAchievement>>& Achievements() const override { return list; }
};

// Counted is an achievement below its last level whose quantity has reached the threshold. So 5 of
// 5 counts and 4 of 10 does not; 99 of 10 does not either, as level 3 of 3 leaves nothing to
// claim. A threshold of 0 is met by 0, and the null entry is skipped, which makes 2.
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
    // The App has to exist before the registry is asked for, and it lives until the test ends.
    App app(testing_support::quietOptions());
    auto* first = &Achievements::AchievementsManager::Instance();
    EXPECT_EQ(&Achievements::AchievementsManager::Instance(), first);
    EXPECT_EQ(Achievements::AchievementsManagerExtensions::GetReadyToClaimCount(*first), 0);
}

}  // namespace
