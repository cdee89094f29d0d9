/*
 * Runs the daily task chain and the epic goal in a booted game with its board, and checks their
 * unlocks, progress, claims, storage and sample content. A test opens an unlock through
 * TasksController, acts on the board or the currencies, and reads which step is active or what
 * value the goal has reached. Completing a step activates the next, and a finished chain waits for
 * a later date; a goal gathers progress from actions of its own kind until it is claimed. The
 * chain, the goals and the active tasks are shared static state, so tests that loop reset what the
 * previous round left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/time/TimeSpan.h"
#include "game/board/GameUI.h"
#include "game/economy/Currency.h"
#include "game/progression/DailyTask.h"
#include "game/progression/EpicTask.h"
#include "game/progression/Room.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AnalyticsController.h"
#include "tests/game/board/BoardFixture.h"

namespace {

// The daily chain and the epic goal of the sample content, in the booted game with its board.
class DailyEpicTest : public board_test::BoardTest {
protected:
    // The zone is set before the scene loads, so that dates turn at UTC midnight from the first
    // check on. The board is emptied last, which leaves the cells that the tests place chips on
    // free.
    void SetUp() override {
        start();
        engine::Clocks::SetZoneOffsetSeconds(0);
        ASSERT_TRUE(runUntilScene("0_Main"));
        app->advance(3.0);  // the first room opens and shows the room screen
        showBoard();
        app->advance(1.0);  // the screen switch behind the splash
        clearBoard();
    }

    static std::vector<DailyTask*>& chain() { return TasksController::dailyTasks(); }
    static TasksController& controller() { return *TasksController::instance(); }
    // The first active step of the chain; none when no step is active.
    static DailyTask* activeStep() {
        for (DailyTask* step : chain())
            if (step->active()) return step;
        return nullptr;
    }
    static std::string activeStepId() {
        DailyTask* step = activeStep();
        return step ? step->id : "none";
    }
    // Opens the chain without the unlock's conditions: these tests play no twenty story tasks first.
    static void openDailies() {
        // The flag is raised by hand first; the check then finds the dailies open and starts the
        // chain, or lets the day's chain go on from where it was.
        TasksController::availableDailyTasks(true);
        TasksController::checkAvailableDailyTasks(false);
    }
    static EpicTask* goalOf(EpicTaskType type) {
        for (EpicTask* goal : TasksController::epicTasks())
            if (goal->type == type) return goal;
        return nullptr;
    }
    // Moves relative to the present reading; negative hours turn the clock back.
    static void moveClock(double hours) {
        engine::Clocks::SetUtcNow(engine::Clocks::UtcNow() + engine::TimeSpan::FromHours(hours));
    }
    int analytics(const std::string& name, const std::string& id) {
        app->runFrames(1);  // events leave a frame after they were sent
        int n = 0;
        // Goes through the events the sink holds, so a step reported twice counts as 2. The
        // parameter is tested before it is read, since an event need not carry an Id.
        for (const auto& e : engine::AnalyticsSinkStandIn::current().events)
            if (e.name == name && e.param("Id") && e.param("Id")->asText() == id) ++n;
        return n;
    }
    int chipsOf(const std::string& id) {
        int n = 0;
        // Empty entries and chips without an item are passed over.
        for (const auto& ref : ItemsController::chips())
            if (ref && ref->item && ref->item->id == id) ++n;
        return n;
    }
    // A chip without a checkmark icon counts as unmarked.
    static bool marked(const Chip* chip) { return chip->checkmarkIcon && chip->checkmarkIcon->activeSelf(); }

    // Story tasks that read as completed, in place of the story list, for the unlock's count.
    void completedStory(int count) {
        story.clear();
        std::vector<Task*> list;
        for (int i = 0; i < count; ++i) {
            Task& t = story.emplace_back();
            t.id = "Done_" + std::to_string(i);
            // Variant 0 is what makes a task read as completed, the same value a closed daily step
            // has in the prefs.
            t.variant(0);
            list.push_back(&t);
        }
        TasksController::tasks() = list;
    }
    // A deque, because the controller's list keeps pointers to these tasks and growing a deque at
    // its end leaves its elements where they are.
    std::deque<Task> story;
};

TEST_F(DailyEpicTest, TheUnlockNeedsADayAfterTheInstallAndEnoughCompletedTasks) {
    struct Case {
        double hours;
        int completed;
        bool dailies, epic;
    };
    // The bounds are tried from both sides. With 23 hours even 30 tasks open nothing; at exactly
    // 24 hours, 19 tasks are too few, 20 open the dailies, and the epic goal needs 22.
    const std::vector<Case> cases = {
        {23.0, 30, false, false}, {24.0, 19, false, false}, {24.0, 20, true, false},
        {24.0, 21, true, false},  {24.0, 22, true, true},   {200.0, 40, true, true},
    };
    const engine::DateTime install = AnalyticsController::installDate();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hours) + " h, " + std::to_string(c.completed) + " tasks");
        engine::Clocks::SetUtcNow(install + engine::TimeSpan::FromHours(c.hours));
        completedStory(c.completed);
        // Closed by hand before each row, because an unlock once open stays open and would carry
        // over into the next case.
        TasksController::availableDailyTasks(false);
        TasksController::availableEpicTask(false);
        TasksController::checkAvailableDailyTasks(true);
        TasksController::checkAvailableEpicTask(true);
        EXPECT_EQ(TasksController::availableDailyTasks(), c.dailies);
        EXPECT_EQ(TasksController::availableEpicTask(), c.epic);
        // once open they stay open for the run, whatever a later check finds
        completedStory(0);
        TasksController::checkAvailableDailyTasks(false);
        TasksController::checkAvailableEpicTask(true);
        EXPECT_EQ(TasksController::availableDailyTasks(), c.dailies);
        EXPECT_EQ(TasksController::availableEpicTask(), c.epic);
    }
}

TEST_F(DailyEpicTest, OpeningTheDailiesStartsTheChainAndAGoal) {
    EXPECT_EQ(activeStepId(), "none");  // locked: every step reads inactive
    EXPECT_EQ(EpicTask::instance(), nullptr);
    // A scripted number makes the random choice repeatable. The checks below do not depend on
    // which goal it picks.
    engine::Random::Script({0.5f});
    openDailies();
    EXPECT_EQ(activeStepId(), "Daily_1");
    EXPECT_TRUE(engine::Log::Contains("Task activate: Daily_1"));
    EXPECT_EQ(prefs().GetInt("TASK_Daily_1_ACTIVE", -1), 1);
    EXPECT_EQ(EpicTask::instance(), nullptr);  // the goal has its own unlock

    TasksController::availableEpicTask(true);
    TasksController::checkAvailableEpicTask(false);
    ASSERT_NE(EpicTask::instance(), nullptr);
    // Goal ids begin at 1, so a stored 0 can only mean that no goal is active.
    EXPECT_EQ(prefs().GetInt("EPIC_TASK_ACTIVE", 0), EpicTask::instance()->id);
    EXPECT_EQ(EpicTask::instance()->value(), 0);
}

TEST_F(DailyEpicTest, TheChainMovesOnOneStepPerDeliveryAndStaysFinishedUntilTheNextDay) {
    openDailies();
    DailyTask* first = chain().front();
    // With a single kind of item asked for, placing its count on the board is enough to fill the
    // step.
    ASSERT_EQ(first->itemsCount.size(), 1u);
    const std::string wanted = first->itemsCount.front().item->id;
    const int count = first->itemsCount.front().count;
    for (int i = 0; i < count; ++i) place(wanted, 20 + i);
    EXPECT_TRUE(marked(at(20)));
    EXPECT_TRUE(first->filled());

    // Without an argument, completing takes the wanted chips off the board.
    first->complete();
    EXPECT_EQ(chipsOf(wanted), 0);
    EXPECT_TRUE(first->completed());
    EXPECT_EQ(activeStepId(), "Daily_2");
    EXPECT_EQ(analytics("DailyTaskComplete", "Daily_1"), 1);
    first->complete();  // a second tap on a closed step
    EXPECT_EQ(activeStepId(), "Daily_2");
    EXPECT_EQ(analytics("DailyTaskComplete", "Daily_1"), 1);

    // Passing true completes a step without its items on the board, which closes the remaining
    // four quickly.
    for (int i = 1; i < 5; ++i) chain()[static_cast<std::size_t>(i)]->complete(true);
    EXPECT_EQ(activeStepId(), "none");
    TasksController::checkAvailableDailyTasks(false);  // the same day: no new chain
    EXPECT_EQ(activeStepId(), "none");

    // A full day always reaches the next date, whatever the hour was.
    moveClock(24);
    TasksController::checkAvailableDailyTasks(false);
    EXPECT_EQ(activeStepId(), "Daily_1");
    // Moves the new chain on to Daily_2, so that the check after the clock is turned back can tell
    // a kept chain from a fresh one, which would stand at Daily_1.
    first->complete(true);
    EXPECT_EQ(activeStepId(), "Daily_2");

    // turning the clock back to an earlier day hands out no new chain
    moveClock(-48);
    // The clock now reads a day before the first chain was handed out. A different date is not
    // enough for a new chain; it has to be a later one.
    TasksController::checkAvailableDailyTasks(false);
    EXPECT_EQ(activeStepId(), "Daily_2");
}

TEST_F(DailyEpicTest, ANewChainKeepsTheMarksOfItemsAStoryTaskStillNeeds) {
    for (bool storyNeedsIt : {true, false}) {
        SCOPED_TRACE(storyNeedsIt ? "a story task needs the item" : "nobody needs the item");
        clearBoard();
        TasksController::activeTasks().clear();
        openDailies();
        // Brings the second step into play, as only an active step marks the chips it wants.
        chain()[0]->complete(true);
        DailyTask* second = chain()[1];
        ASSERT_EQ(activeStepId(), second->id);
        Item* wanted = second->itemsCount.front().item;
        // the first step must not ask for it, or the new chain would mark it anyway
        for (const ItemCount& row : chain()[0]->itemsCount) ASSERT_NE(row.item, wanted);
        Task needing;
        needing.id = "Needs";
        needing.itemsCount = {{wanted, 1}};
        // The list receives a pointer to a task that lives for this round only, so it is cleared
        // again before the round ends.
        if (storyNeedsIt) TasksController::activeTasks().push_back(&needing);
        Chip* chip = place(wanted->id, 20);
        ASSERT_TRUE(marked(chip));

        // Starts the chain over while the second step is still active. That step gives up its
        // marks, except on items that another active task also wants.
        controller().setNewDailyTasks();
        EXPECT_EQ(activeStepId(), "Daily_1");
        EXPECT_FALSE(second->active());
        EXPECT_EQ(prefs().GetInt("TASK_" + second->id + "_VARIANT", -1), 0);
        EXPECT_EQ(marked(chip), storyNeedsIt);
        TasksController::activeTasks().clear();
    }
}

TEST_F(DailyEpicTest, EachKindOfActionAdvancesOnlyAGoalOfItsKind) {
    openDailies();
    // Enough energy for the toolbox drops, which are made once for every goal tried.
    Currency::AddEnergy(100);
    // One action for each kind of goal. They run again for every goal, so each has to set up what
    // it needs and work any number of times.
    const std::vector<std::pair<EpicTaskType, std::function<void()>>> actions = {
        {EpicTaskType::Merge,
         [&] {
             place("Tool_1", 30);
             place("Tool_1", 31);
             dragCells(30, 31);
         }},
        {EpicTaskType::NewLevel, [] { EpicTask::setStep(EpicTaskType::NewLevel, 1); }},
        {EpicTaskType::SpendGems,
         [] {
             // Gems come in before some go out, and the goal must read 7: what is spent counts,
             // not what is received.
             Currency::AddGem(50);
             Currency::SpendGem(7, "Test", nullptr);
         }},
        {EpicTaskType::SpendCoins,
         [] {
             Currency::AddCoin(100);
             Currency::SpendCoin(15, "Test", nullptr);
         }},
        {EpicTaskType::SpendEnergy,
         [&] {
             place("Toolbox_5", 31);
             tapCell(31);  // selects
             tapCell(31);  // drops
         }},
        {EpicTaskType::CompleteTasks,
         [&] {
             // A fresh chain first, because a step that is already closed ignores completion and
             // would count only in the first round.
             controller().setNewDailyTasks();
             chain()[0]->complete(true);
         }},
        {EpicTaskType::OpenChest,
         [&] {
             place("Chest_1", 31);
             // The tap selects the chest; the button of the game's panel then opens it.
             tapCell(31);
             GameUI::instance()->openChestClick();
         }},
    };
    // Spending goals grow by the amount spent, the others by one for each action.
    const std::map<EpicTaskType, int> expected = {
        {EpicTaskType::Merge, 1},      {EpicTaskType::NewLevel, 1},      {EpicTaskType::SpendGems, 7},
        {EpicTaskType::SpendCoins, 15}, {EpicTaskType::SpendEnergy, 1}, {EpicTaskType::CompleteTasks, 1},
        {EpicTaskType::OpenChest, 1},
    };
    for (const auto& [kind, unused] : actions) {
        SCOPED_TRACE(engine::DataAssetEnum<EpicTaskType>::text(kind));
        EpicTask* goal = goalOf(kind);
        ASSERT_NE(goal, nullptr);
        EpicTask::instance(goal);
        goal->value(0);
        // All seven actions run against the one active goal, so its value would be too high if any
        // action of another kind reached it.
        for (const auto& [other, act] : actions) {
            // The actions share cells 30 and 31, which must be empty before each of them.
            clearBoard();
            act();
            app->runFrames(2);
        }
        EXPECT_EQ(goal->value(), expected.at(kind));
        EXPECT_EQ(prefs().GetInt("EPIC_TASK_" + std::to_string(goal->id) + "_VALUE", -1), expected.at(kind));
    }
}

TEST_F(DailyEpicTest, AFullGoalIsClaimedOnceAndANewOneFollowsFromZero) {
    TasksController::availableEpicTask(true);
    EpicTask* coins = goalOf(EpicTaskType::SpendCoins);
    ASSERT_NE(coins, nullptr);
    EpicTask::instance(coins);
    // One short of full.
    coins->value(coins->maxValue - 1);
    EXPECT_FALSE(coins->filled());
    Currency::AddCoin(coins->maxValue);
    // Spending 5 when 1 is lacking gives maxValue - 1 + 5, which is maxValue + 4.
    Currency::SpendCoin(5, "Test", nullptr);
    EXPECT_TRUE(coins->filled());
    EXPECT_EQ(coins->value(), coins->maxValue + 4);  // the excess stays

    EpicTask* other = goalOf(EpicTaskType::Merge);
    other->complete();  // not the active goal: nothing changes
    EXPECT_EQ(EpicTask::instance(), coins);

    coins->complete();
    EXPECT_EQ(EpicTask::instance(), nullptr);
    EXPECT_EQ(prefs().GetInt("EPIC_TASK_ACTIVE", -1), 0);
    app->runFrames(1);
    const auto* sent = engine::AnalyticsSinkStandIn::current().last("EpicTaskComplete");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->param("Id")->asInteger(), coins->id);
    // The claim has already cleared the active goal, so this one is ignored just as the claim on
    // the inactive goal was.
    coins->complete();  // a second claim
    EXPECT_EQ(engine::AnalyticsSinkStandIn::current().count("EpicTaskComplete"), 1);

    // the next check chooses again, and the chosen goal starts from zero whatever it held
    const int pick = 1;
    EpicTask* next = TasksController::epicTasks()[pick];
    // Leftover progress, put there so that the return to zero can be seen.
    next->value(17);
    // Aims at the middle of the wanted goal's share of the range from 0 to 1. With seven goals
    // that is 1.5 / 7, about 0.214, between 1/7 and 2/7 and clear of rounding at either edge.
    engine::Random::Script({(pick + 0.5f) / static_cast<float>(TasksController::epicTasks().size())});
    TasksController::checkAvailableEpicTask(false);
    EXPECT_EQ(EpicTask::instance(), next);
    EXPECT_EQ(next->value(), 0);
}

TEST_F(DailyEpicTest, TheChainAndTheGoalComeBackAfterARestartButTheUnlockDoesNot) {
    openDailies();
    chain()[0]->complete(true);
    TasksController::availableEpicTask(true);
    EpicTask* merges = goalOf(EpicTaskType::Merge);
    EpicTask::instance(merges);
    merges->value(0);
    EpicTask::setStep(EpicTaskType::Merge, 3);
    // Copied out, so that the checks after the restart do not rest on a pointer from before it.
    const int id = merges->id;

    restart();
    EXPECT_FALSE(TasksController::availableDailyTasks());  // no story task is done: no unlock
    EXPECT_FALSE(TasksController::availableEpicTask());
    EXPECT_EQ(activeStepId(), "none");
    // The active goal and its value come back from the prefs even though the unlock itself reads
    // closed.
    ASSERT_NE(EpicTask::instance(), nullptr);
    EXPECT_EQ(EpicTask::instance()->id, id);
    EXPECT_EQ(EpicTask::instance()->value(), 3);

    openDailies();  // the same day: the chain goes on where it was
    EXPECT_EQ(activeStepId(), "Daily_2");
    EXPECT_TRUE(chain()[0]->completed());
}

// The sample chain and goals: what the chain asks can come from the start board's sources, every
// kind of goal exists, and the goals' ids follow their order.
TEST_F(DailyEpicTest, TheSampleChainAndGoalsHoldTogether) {
    ASSERT_EQ(chain().size(), 5u);
    // The item types that the four sources can drop; what the chain asks for is held against this
    // set.
    std::set<ItemType> dropped;
    for (const char* source : {"Toolbox_5", "FlowerPot_3", "Tree_3", "Casket_3"})
        for (const ItemPercent& row : item(source)->drops) dropped.insert(row.item->type);
    std::ifstream english(app->options().contentDir + "/Resources/Localization/English/Texts.txt");
    std::set<std::string> keys;
    // The key is the text before the first semicolon; a line without one goes in whole.
    for (std::string line; std::getline(english, line);) keys.insert(line.substr(0, line.find(';')));

    for (std::size_t i = 0; i < chain().size(); ++i) {
        DailyTask* step = chain()[i];
        SCOPED_TRACE(step->id);
        EXPECT_EQ(step->id, "Daily_" + std::to_string(i + 1));
        ASSERT_NE(step->room, nullptr);
        EXPECT_EQ(step->room->id, 1);  // open from the start and in every replay round
        ASSERT_NE(step->reward(), nullptr);
        EXPECT_TRUE(step->reward()->consumable());
        EXPECT_FALSE(step->itemsCount.empty());
        for (const ItemCount& row : step->itemsCount) {
            ASSERT_NE(row.item, nullptr);
            EXPECT_TRUE(dropped.count(row.item->type));
            // A low level, so that a wanted item takes only a few merges.
            EXPECT_LE(row.item->level, 3);
            EXPECT_GE(row.count, 1);
        }
        // Each step opens exactly the one after it: Daily_1 opens Daily_2, and Daily_5 opens
        // nothing, which ends the chain.
        const std::vector<Task*> opens =
            i + 1 < chain().size() ? std::vector<Task*>{chain()[i + 1]} : std::vector<Task*>{};
        EXPECT_EQ(step->opensTasks, opens);
        EXPECT_TRUE(keys.count(step->title) && keys.count(step->desc));
    }

    std::set<EpicTaskType> kinds;
    const auto& goals = TasksController::epicTasks();
    for (std::size_t i = 0; i < goals.size(); ++i) {
        EpicTask* goal = goals[i];
        SCOPED_TRACE(goal->title);
        // Ids run from 1 in list order, which also keeps 0 free to mean no goal.
        EXPECT_EQ(goal->id, static_cast<int>(i) + 1);
        EXPECT_GT(goal->maxValue, 0);
        ASSERT_NE(goal->reward, nullptr);
        EXPECT_TRUE(goal->reward->consumable());
        EXPECT_TRUE(keys.count(goal->title) && keys.count(goal->desc));
        kinds.insert(goal->type);
    }
    // A set drops repeats, so seven here means that seven different kinds are present, one for
    // every action tried above.
    EXPECT_EQ(kinds.size(), 7u);
}

}  // namespace
