/*
 * Checks how achievements count, store their record and announce progress, first on ones built
 * from configs made here with only an engine app, then in the booted game with its own registry,
 * board and tasks. Currency changes drive the counters in the first part; merges, the task signal
 * and the page visit drive them in the second. Setting Level one higher claims a star. The record
 * is read from the prefs when an achievement is created, so a test has to write it before that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "game/economy/Currency.h"
#include "game/liveops/Achievement.h"
#include "game/liveops/AchievementExtensions.h"
#include "game/liveops/AchievementKinds.h"
#include "game/liveops/AchievementsManager.h"
#include "game/liveops/AchievementsManagerExtensions.h"
#include "game/liveops/IAchievementAction.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/RoomUI.h"
#include "game/ui/Badge.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/GameFixture.h"

using namespace Achievements;

namespace {

// Stars at these cumulative thresholds, each paying that many gems.
template <class Config>
void starsAt(Config& c, const std::string& id, std::vector<std::uint64_t> thresholds) {
    // All stars go into one iteration. Thresholds count from zero, not from the star before: {10,
    // 50} puts the second star at 50 in total, 40 after the first, and they pay 10 and 50 gems.
    // The reward count is an int, so thresholds have to fit one.
    c._id = id;
    c._display._description = "Reach {0}";
    c._iterations.clear();
    AchievementConfig::Iteration it;
    for (auto q : thresholds) {
        Star s;
        s._quantity = q;
        s._rewards.push_back(OfferItem(ItemType::Gem, "gem", static_cast<int>(q), false));
        it._stars.push_back(s);
    }
    c._iterations.push_back(it);
}

// Every event of one achievement, in the order raised.
struct RaisedEvents {
    // The handlers capture this, so the object has to stay where it was built. The subscriptions
    // are held in subs, which is declared after seen and so is destroyed before it.
    explicit RaisedEvents(IAchievement& a) {
        subs.push_back(a.Updated().Subscribe([this](IAchievement*) { seen.push_back("Updated"); }));
        subs.push_back(a.RedyToClaim().Subscribe([this](IAchievement*) { seen.push_back("RedyToClaim"); }));
        // Logs the level read during the event: Claimed@0 shows that the event comes before the
        // level goes up.
        subs.push_back(a.Claimed().Subscribe(
            [this](IAchievement* x) { seen.push_back("Claimed@" + std::to_string(x->Level())); }));
        subs.push_back(a.LevelIncreased().Subscribe([this](IAchievement*) { seen.push_back("LevelIncreased"); }));
        subs.push_back(a.Completed().Subscribe([this](IAchievement*) { seen.push_back("Completed"); }));
    }
    std::vector<std::string> take() { return std::exchange(seen, {}); }
    std::vector<std::string> seen;
    std::vector<engine::Subscription> subs;
};

// Achievements made from configs of the test's own, on a run without the scenes.
class AchievementTest : public ::testing::Test {
protected:
    std::shared_ptr<Achievement> spent(const std::string& id, std::vector<std::uint64_t> thresholds,
                                       ItemType currency = ItemType::Gem) {
        CurrencySpentConfig c;
        starsAt(c, id, std::move(thresholds));
        c._currency = currency;
        return c.GetAchievement();
    }
    std::shared_ptr<Achievement> added(const std::string& id, std::vector<std::string> sources) {
        CurrencyAddedConfig c;
        starsAt(c, id, {1000000});
        c._currency = ItemType::Coin;
        c._restrictions = std::move(sources);
        return c.GetAchievement();
    }
    std::string stored(const std::string& id) { return app->prefs().GetString("achievement:" + id, ""); }
    void restart() {
        // The old app is destroyed before the new one opens the same save file; assigning directly
        // would build the new one while the old still lived.
        app.reset();
        app = std::make_unique<engine::App>(testing_support::quietOptions(savePath));
    }

    // The order matters: each initialiser uses the member above it, and destruction runs
    // backwards, so the app ends before its directory.
    testing_support::TempDir dir;
    std::string savePath = dir.file("save.db");
    std::unique_ptr<engine::App> app = std::make_unique<engine::App>(testing_support::quietOptions(savePath));
};

TEST_F(AchievementTest, CountsOnlySpendsThatHappenedAndStoresTheRecordAtEachChange) {
    Currency::SetValue(ItemType::Gem, 30);
    auto a = spent("gems", {10, 50});
    EXPECT_EQ(AchievementExtensions::GetStatus(*a), AchievementStatus::InProgress);
    EXPECT_EQ(stored("gems"), "") << "nothing is stored before the first change";

    // With 30 gems a spend of 40 is refused. Of the calls after it only the spend of 12 gems
    // counts; spending a coin or adding gems does not touch this counter.
    EXPECT_FALSE(Currency::Spend(ItemType::Gem, 40, "test"));
    EXPECT_EQ(a->Quantity(), 0u) << "a refused spend counts nothing";
    EXPECT_TRUE(Currency::Spend(ItemType::Gem, 12, "test"));
    Currency::Spend(ItemType::Coin, 1, "test");
    Currency::Add(ItemType::Gem, 5, "test");
    EXPECT_EQ(a->Quantity(), 12u);
    EXPECT_EQ(stored("gems"), R"({"_quantity":12,"_level":0})");
    EXPECT_EQ(AchievementExtensions::GetStatus(*a), AchievementStatus::CanClaim);
    EXPECT_EQ(a->Description(), "Reach 10");

    // The claim changes the level and leaves the counter at 12. Description and rewards now follow
    // the second star, which 12 does not reach, hence InProgress after the restart.
    a->Level(1);
    EXPECT_EQ(stored("gems"), R"({"_quantity":12,"_level":1})");
    EXPECT_EQ(a->Description(), "Reach 50");
    EXPECT_EQ(a->Rewards().at(0).count, 50);

    // Released first, so that the achievement does not outlive the app it was created under.
    a.reset();
    restart();
    auto again = spent("gems", {10, 50});
    EXPECT_EQ(again->Quantity(), 12u);
    EXPECT_EQ(again->Level(), 1);
    EXPECT_EQ(AchievementExtensions::GetStatus(*again), AchievementStatus::InProgress);
}

struct StoredCase {
    const char* name;
    const char* text;
    std::uint64_t quantity;
    int level;
};
class StoredRecordTest : public AchievementTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredRecordTest, LoadsOrStartsAfreshLeavingTheBadTextUntilTheNextChange) {
    const StoredCase& c = GetParam();
    app->prefs().SetString("achievement:r", c.text);
    auto a = spent("r", {100, 200});
    EXPECT_EQ(a->Quantity(), c.quantity);
    EXPECT_EQ(a->Level(), c.level);
    EXPECT_EQ(stored("r"), c.text) << "reading never rewrites the record";
    Currency::SetValue(ItemType::Gem, 10);
    Currency::Spend(ItemType::Gem, 1, "test");
    // One gem spent adds 1 to whatever was read and replaces the text with a well-formed record.
    // NegativeCounter expects 1 and level 0 here, as a bad counter discards the stored level too.
    EXPECT_EQ(stored("r"), R"({"_quantity":)" + std::to_string(c.quantity + 1) + R"(,"_level":)" +
                               std::to_string(c.level) + "}");
}

// 8589934592 is 2 to the power of 33, which would be cut to 0 in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Records, StoredRecordTest,
    ::testing::Values(StoredCase{"Empty", "", 0, 0}, StoredCase{"Stored", R"({"_quantity":5,"_level":0})", 5, 0},
                      StoredCase{"BeyondThirtyTwoBits", R"({"_quantity":8589934592,"_level":2})", 8589934592ull, 2},
                      StoredCase{"NotJson", "twelve", 0, 0}, StoredCase{"NegativeCounter", R"({"_quantity":-3,"_level":1})", 0, 0},
                      StoredCase{"NotAnObject", "[1,2]", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievementTest, ACounterPastTwoStarsMakesThemClaimableOneAfterTheOtherUpToCompletion) {
    Currency::SetValue(ItemType::Gem, 1000);
    auto a = spent("jump", {10, 20});
    RaisedEvents log(*a);

    // 25 passes both thresholds at once, yet only the first star is announced; the second waits
    // until the first is claimed.
    Currency::Spend(ItemType::Gem, 25, "test");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"Updated", "RedyToClaim"}));
    Currency::Spend(ItemType::Gem, 1, "test");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"Updated"})) << "ready to claim is told once a star";

    // With 26 counted the second star at 20 is due as well, so this claim announces it at once and
    // the status stays CanClaim.
    a->Level(1);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"Claimed@0", "RedyToClaim", "LevelIncreased"}));
    EXPECT_EQ(AchievementExtensions::GetStatus(*a), AchievementStatus::CanClaim);
    a->Level(1);
    a->Level(0);
    EXPECT_TRUE(log.take().empty()) << "a level not above the stored one is ignored";

    a->Level(2);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"Claimed@1", "RedyToClaim", "LevelIncreased", "Completed"}));
    EXPECT_EQ(AchievementExtensions::GetStatus(*a), AchievementStatus::Completed);
    EXPECT_TRUE(AchievementExtensions::IsFullyComplete(*a));
    // Level 2 is past the last of the two stars, so threshold, rewards and description stay with
    // star two instead of reaching beyond the list.
    EXPECT_EQ(a->ThresholdQuantity(), 20u) << "the last star stays the current one";
    EXPECT_EQ(a->Rewards().at(0).count, 20);
    EXPECT_EQ(a->Description(), "Reach 20");

    // The counter runs on after completion, 26 + 5 = 31, with nothing left to announce but the
    // update.
    Currency::Spend(ItemType::Gem, 5, "test");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"Updated"}));
    EXPECT_EQ(a->Quantity(), 31u);
}

TEST_F(AchievementTest, AFirstStarAtZeroIsClaimableFromTheStartAndAMalformedDescriptionShowsAsWritten) {
    auto a = spent("zero", {0, 5});
    EXPECT_EQ(AchievementExtensions::GetStatus(*a), AchievementStatus::CanClaim);
    CurrencySpentConfig c;
    starsAt(c, "bad", {3});
    // The closing brace is missing, so there is no placeholder to fill and the text comes back
    // unchanged.
    c._display._description = "Reach {0";
    EXPECT_EQ(c.GetAchievement()->Description(), "Reach {0");
    // No iterations are set up, so creation yields null and a caller has to check for it.
    CurrencySpentConfig none;
    none._id = "none";
    EXPECT_EQ(none.GetAchievement(), nullptr) << "an achievement without stars cannot be counted";
}

TEST_F(AchievementTest, EarnedCoinsCountFromEverySourceOrOnlyFromTheListedOnes) {
    auto any = added("any", {});
    auto shop = added("shop", {"ShopIAP"});
    // The open counter adds 30 + 7 + 5 = 42, the restricted one takes only the 30. Gems go to
    // neither, and an addition of 0 changes nothing.
    Currency::Add(ItemType::Coin, 30, "ShopIAP", true);
    Currency::Add(ItemType::Coin, 7, "SellItem");
    Currency::Add(ItemType::Coin, 5, "shopiap");  // source tags are compared exactly
    Currency::Add(ItemType::Gem, 100, "ShopIAP", true);
    Currency::Add(ItemType::Coin, 0, "ShopIAP");
    EXPECT_EQ(any->Quantity(), 42u);
    EXPECT_EQ(shop->Quantity(), 30u);
}

// The game booted with its own achievements: the registry, its signals from the board and the tasks,
// the page visit and the goals button's badge.
class AchievementsInGameTest : public board_test::BoardTest {
protected:
    static IAchievement* find(const std::string& id) {
        for (auto& a : AchievementsManager::Instance().Achievements())
            if (a->Id() == id) return a.get();
        return nullptr;
    }
};

TEST_F(AchievementsInGameTest, TheRegistryHoldsEveryAchievementOfTheContentInFileOrder) {
    std::vector<std::string> ids;
    for (auto& a : AchievementsManager::Instance().Achievements()) {
        ids.push_back(a->Id());
        EXPECT_GE(a->MaxLevel(), 1);
        EXPECT_NE(a->Title(), "") << a->Id();
    }
    // The rows of the achievements screen start from this same order, so a change here shows there
    // too.
    EXPECT_EQ(ids, (std::vector<std::string>{"complete_tasks", "earn_coins", "spend_gems", "spend_energy",
                                             "get_hammers", "get_flowers", "join_community"}));
}

TEST_F(AchievementsInGameTest, MergingAListedItemCountsAndMergingIntoItDoesNot) {
    IAchievement* hammers = find("get_hammers");
    ASSERT_NE(hammers, nullptr);
    clearBoard();
    place("Tool_3", 0);
    place("Tool_3", 1);
    dragCells(0, 1);
    app->advance(1);
    ASSERT_EQ(itemAt(1), "Tool_4");
    EXPECT_EQ(hammers->Quantity(), 0u) << "two screwdrivers make a hammer, which is not a hammer merged";
    // Cells 3 and 4 are used because cell 1 still holds the Tool_4 made above. Merging the pair
    // counts 1, not 2: the merge is counted, not the items used up.
    place("Tool_4", 3);
    place("Tool_4", 4);
    dragCells(3, 4);
    app->advance(1);
    ASSERT_EQ(itemAt(4), "Tool_5");
    EXPECT_EQ(hammers->Quantity(), 1u);
    EXPECT_EQ(app->prefs().GetString("achievement:get_hammers", ""), R"({"_quantity":1,"_level":0})");
}

TEST_F(AchievementsInGameTest, CompletedTasksCountAndTheBadgeShowsTheStarsToClaim) {
    IAchievement* tasks = find("complete_tasks");
    ASSERT_NE(tasks, nullptr);
    // the controller's completion signal, as the follow-up step of each delivered task raises it; the
    // same task raised again counts again
    Task* first = TasksController::activeTasks().at(0);
    for (int i = 0; i < 5; ++i) TasksController::instance()->OnTaskCompleted(first);
    EXPECT_EQ(tasks->Quantity(), 5u);
    EXPECT_EQ(AchievementExtensions::GetStatus(*tasks), AchievementStatus::CanClaim);
    // Five completions reach the first star. The claim below sets the level directly, with no
    // popup, and the badge has to follow at once.
    EXPECT_EQ(AchievementsManagerExtensions::GetReadyToClaimCount(AchievementsManager::Instance()), 1);
    EXPECT_EQ(AchievementsManagerExtensions::GetClaimedCount(AchievementsManager::Instance()), 0);
    engine::GameObject* badge = RoomUI::instance()->_AchieveButton->gameObject()->child("Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->child("Text")->GetComponent<engine::Text>()->text, "1");

    tasks->Level(1);
    EXPECT_FALSE(badge->activeSelf()) << "the next star is not reached";
    EXPECT_EQ(AchievementsManagerExtensions::GetClaimedCount(AchievementsManager::Instance()), 1);
    // The new run builds its achievements again from the stored records, so the lookup is repeated
    // and the old pointer is not used.
    restart();
    app->advance(2);
    EXPECT_EQ(find("complete_tasks")->Level(), 1) << "the star stays claimed";
}

TEST_F(AchievementsInGameTest, ThePageVisitOpensThePageAndCountsOnce) {
    IAchievement* join = find("join_community");
    ASSERT_NE(join, nullptr);
    IAchievementAction* action = join->Action();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action, join->Action()) << "one action for the row";
    EXPECT_EQ(action->Caption(), "Join");
    // The first call returns the activity and the second pair of parentheses runs it; that one run
    // opens the page and counts the visit.
    action->Activity()();
    EXPECT_EQ(engine::Application::openedURLs(),
              (std::vector<std::string>{"https://example.com/mergegame/community"}));
    EXPECT_EQ(join->Quantity(), 1u);
    // An achievement need not have an action, so callers have to allow for null.
    EXPECT_EQ(find("complete_tasks")->Action(), nullptr);
}

}  // namespace
