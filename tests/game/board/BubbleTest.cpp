/*
 * Plays a bubble's life on a running board: a merge blows it, gems or a video break it, and after
 * a minute it turns into a coin. Two more tests cover boxes that turn into webs and webs cut for
 * gems. Chips are put straight into cells with a chosen age, the app is moved on by frames or
 * seconds, and the outcome is read from the board, the item bar, the gem balance and the stored
 * preferences. Random draws, clock and currency are static state, so a test sets what it depends
 * on before it acts.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/TimeSpan.h"
#include "game/board/GameUI.h"
#include "game/economy/Currency.h"
#include "game/progression/LevelController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AdController.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

class BubbleTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        clearBoard();
        AdController::setRewardedTimer(1000);
        // The handler captures this, so the subscription is kept in a member beside the list it
        // fills. A null chip is logged as an empty id, which still makes the list non-empty.
        spawned = Chip::Spawned().Subscribe([this](Chip* c) { spawnedItems.push_back(c ? c->item->id : ""); });
    }
    static int gems() { return Currency::GetValue(ItemType::Gem); }
    static void gems(int n) { Currency::SetValue(ItemType::Gem, n); }
    // Merges blow bubbles once the player is past the first level and the sixth task.
    static void bubblesOpen() {
        LevelController::level(2);
        // Indices 0 to 5 are the first six tasks; the size check keeps a shorter list from being
        // overrun, and completed tasks are left as they are.
        auto& tasks = TasksController::tasks();
        for (std::size_t i = 0; i <= 5 && i < tasks.size(); ++i)
            if (tasks[i] && !tasks[i]->completed()) tasks[i]->variant(0);
    }
    // Every random draw from now on is 0: every chance comes true.
    static void luckyDraws() { engine::Random::Script(std::deque<float>(200, 0.0f)); }
    // A bubble of that item in that cell, made `age` seconds ago.
    Chip* bubble(const std::string& id, int cellId, double age, bool ad = false) {
        // The creation time is now minus the age: 4.5 leaves about 55 seconds of the minute, and a
        // negative age puts the creation in the future. The view is refreshed last, once the flags
        // and the time are set.
        Chip* c = place(id, cellId);
        c->isBubble(true);
        c->isBubbleAd(ad);
        c->bubbleCreatedTime(engine::Clocks::Now().AddSeconds(-age));
        c->updateBubbleView();
        return c;
    }
    int chipsOf(const std::string& id) {
        // Bubbles count too, because a bubble carries the id of the item inside it.
        int n = 0;
        for (const auto& ref : ItemsController::chips())
            if (ref && ref->item && ref->item->id == id) ++n;
        return n;
    }

    std::vector<std::string> spawnedItems;
    engine::Subscription spawned;
};

TEST_F(BubbleTest, TheBubbleChanceRisesForItemsTasksAskTheNextLevelsOfUnlessTheLastBubbleWasOfTheirType) {
    // an active task that asks for a level-5 flower: the chance rises from one and two levels below
    TasksController::activeTasks().front()->itemsCount.front().item = item("Flower_5");
    ASSERT_TRUE(item("Flower_5")->inActiveTask());
    Item* below = item("Flower_4");
    EXPECT_FLOAT_EQ(Chip::bubbleChance(below), 0.028f);
    EXPECT_FLOAT_EQ(Chip::bubbleChance(item("Flower_3")), 0.026f);
    EXPECT_FLOAT_EQ(Chip::bubbleChance(item("Flower_2")), 0.02f) << "three levels below";
    EXPECT_FLOAT_EQ(Chip::bubbleChance(item("Wood_1")), 0.02f);

    // a merge that blows one: a bubble of what it made in the free cell beside, ageing from now
    bubblesOpen();
    Item* made = below;
    // The merge needs two chips one level below the wanted result: to make Flower_4, parts becomes
    // Flower_3.
    Item* parts = nullptr;
    for (Item* it : ItemsController::items())
        if (it->type == made->type && it->level == made->level - 1) parts = it;
    ASSERT_NE(parts, nullptr);
    Chip::create(parts, 0);
    Chip::create(parts, 1);
    luckyDraws();
    dragCells(0, 1);
    app->runFrames(1);
    EXPECT_EQ(Chip::lastBubbleType(), made->type);
    // One is the merged chip in cell 1, the other the bubble that holds the same item.
    EXPECT_EQ(chipsOf(made->id), 2);
    int bubbles = 0;
    for (const auto& ref : ItemsController::chips())
        if (ref && ref->isBubble()) {
            ++bubbles;
            EXPECT_EQ(ref->item->id, made->id);
            EXPECT_EQ(prefs().GetInt(key(ref.get(), "_IS_BUBBLE"), 0), 1);
        }
    EXPECT_EQ(bubbles, 1);
    // A task still asks for Flower_5, yet the chance falls from 0.028 back to the plain 0.02
    // because the last bubble was a flower.
    EXPECT_FLOAT_EQ(Chip::bubbleChance(below), 0.02f) << "the next one of the same type";
    // The script is static and 200 draws long, so what is left of it is dropped here before
    // another test draws.
    engine::Random::Script({});
}

TEST_F(BubbleTest, ABubbleBreaksForItsGemsOnceOrTheShopOpens) {
    Item* tool = item("Tool_3");
    // With no price of its own, the item's bubble costs four times the item's cost; the end of the
    // test sets 12 and gets exactly 12.
    tool->bubblePrice = 0;
    Chip* b = bubble("Tool_3", 10, 4.5);
    EXPECT_EQ(b->bubblePrice(), 4 * tool->cost());
    tapCell(10);
    app->runFrames(1);
    GameUI& bar = *GameUI::instance();
    ASSERT_TRUE(bar.bubbleButton->activeSelf());
    EXPECT_FALSE(bar.bubbleAdButton->activeSelf());
    EXPECT_EQ(bar.bubblePriceText->text, std::to_string(b->bubblePrice()));
    // 60 - 4.5 leaves 55.5 seconds, and the bar shows whole seconds rounded down.
    EXPECT_EQ(bar.bubbleSecondsLeftText->text, "55s");
    EXPECT_EQ(bar.itemDescText->text, "You can break bubble and get the item by using gems.");

    gems(0);
    testing_support::tapObject(*app, bar.bubbleButton.get());
    EXPECT_TRUE(popupOpen("ShopPopup"));
    EXPECT_TRUE(b->isBubble());
    UIController::hidePopup("ShopPopup");
    app->advance(0.5);

    gems(100);
    testing_support::tapObject(*app, bar.bubbleButton.get());
    EXPECT_EQ(gems(), 100 - b->bubblePrice());
    EXPECT_FALSE(b->isBubble());
    // The default of 1 makes a missing key fail: the broken state must really have been written as
    // 0.
    EXPECT_EQ(prefs().GetInt(key(b, "_IS_BUBBLE"), 1), 0);
    EXPECT_EQ(spawnedItems, std::vector<std::string>{"Tool_3"});
    b->bubbleBreakBuy();  // broken already: nothing more
    EXPECT_EQ(gems(), 100 - b->bubblePrice());
    // 61 seconds is longer than a bubble lives, so a timer still running after the break would
    // turn the tool into a coin here.
    app->advance(61);
    EXPECT_EQ(itemAt(10), "Tool_3") << "a broken bubble never runs out";
    const int price = 12;
    tool->bubblePrice = price;
    EXPECT_EQ(bubble("Tool_3", 11, 0)->bubblePrice(), price);
}

// A bubble that runs out and one broken in the same frame give the player one thing, not both.
TEST_F(BubbleTest, ABubbleRunsOutIntoACoinOnceAndNeverAlsoBreaks) {
    bubble("Tool_3", 10, 59.5)->select();
    GameUI& bar = *GameUI::instance();
    ASSERT_TRUE(bar.bubbleButton->activeSelf());
    // 59.5 + 1.5 = 61 seconds, just past the minute.
    app->advance(1.5);
    EXPECT_EQ(itemAt(10), "Coin_3");
    EXPECT_EQ(chipsOf("Tool_3"), 0);
    EXPECT_FALSE(bar.bubbleButton->activeSelf()) << "the bar lets go of the bubble that went";
    gems(100);
    // The button is hidden by now, so its handler is called directly; with 100 gems at hand, only
    // the vanished bubble can stop the charge.
    bar.bubbleBreakChipClick();
    EXPECT_EQ(gems(), 100);
    EXPECT_TRUE(spawnedItems.empty());

    // one made "later" than now, the clock set back, floats a minute at most
    bubble("Tool_3", 30, -30);
    // Created 30 seconds ahead, the bubble would last 90 seconds if the future time were taken as
    // it is; 61 are enough only because the wait is capped at a minute.
    app->advance(61);
    EXPECT_EQ(itemAt(30), "Coin_3");

    Chip* late = bubble("Tool_3", 20, 61);  // due, broken before its timer steps again
    late->bubbleBreakBuy();
    app->advance(2);
    EXPECT_EQ(itemAt(20), "Tool_3");
    // The two coins are those in cells 10 and 30; a third would mean that the bubble in cell 20
    // had also run out.
    EXPECT_EQ(chipsOf("Coin_3"), 2);
    EXPECT_EQ(gems(), 100 - late->bubblePrice());
}

TEST_F(BubbleTest, ASelectedAdBubbleWaitsForItsVideoAndBreaksAfterIt) {
    // The video lasts 5 seconds. The bubble starts at 58, so the 4 seconds below take it to 62
    // with the video still playing, and the 2 after that pass the video's end.
    engine::PublisherSdkStandIn::current().adDefault.seconds = 5;
    Chip* b = bubble("Tool_3", 10, 58, true);
    tapCell(10);
    app->runFrames(1);
    GameUI& bar = *GameUI::instance();
    ASSERT_TRUE(bar.bubbleAdButton->activeSelf());
    EXPECT_EQ(bar.itemDescText->text, "You can break bubble and get the item.");
    testing_support::tapObject(*app, bar.bubbleAdButton.get());
    app->advance(4);  // past its minute while the video plays
    EXPECT_TRUE(b->isBubble());
    EXPECT_EQ(itemAt(10), "Tool_3");
    app->advance(2);
    EXPECT_FALSE(b->isBubble());
    EXPECT_EQ(itemAt(10), "Tool_3");
    EXPECT_EQ(chipsOf("Coin_3"), 0);
}

TEST_F(BubbleTest, ABubbleThatRanOutWhileTheGameWasClosedIsACoinRightAfterStart) {
    Chip* b = bubble("Tool_3", 10, 30);
    const int id = b->id;
    // The time is taken before the stop and set after the start but before the main scene runs, so
    // the bubble is about 30 + 120 = 150 seconds old when the board loads.
    const auto at = engine::Clocks::UtcNow().AddSeconds(120);
    stop();
    start();
    engine::Clocks::SetUtcNow(at);
    ASSERT_TRUE(runUntilScene("0_Main"));
    app->advance(1);
    showBoard();
    app->runFrames(3);
    EXPECT_EQ(itemAt(10), "Coin_3");
    // The coin is not the old chip under a new item: the bubble's own record is gone, and the
    // stored list still matches the chips on the board.
    EXPECT_FALSE(prefs().HasKey("CHIP_" + std::to_string(id) + "_ITEM_ID"));
    EXPECT_EQ(listedIds().size(), ItemsController::chips().size());
}

TEST_F(BubbleTest, OnlyBoxesBesideAMergeInTheSameRowOrColumnTurnIntoWebs) {
    bubblesOpen();
    engine::Random::Script(std::deque<float>(200, 1.0f));  // no bubble
    // Rows are seven cells wide, so cell 7 starts the second row: cell 0 is above it, while cell 6
    // has the number before it but ends the row above.
    place("Tool_1", 14);
    place("Tool_1", 8);
    Chip* rowEnd = place("Tool_3", 6, 2);  // the end of the row above: not beside cell 7
    Chip* above = place("Tool_3", 0, 2);
    Chip* below = place("Tool_3", 21, 2);
    dragCells(14, 7);  // moves it to 7
    dragCells(8, 7);   // and merges there
    app->runFrames(1);
    EXPECT_EQ(itemAt(7), "Tool_2");
    EXPECT_EQ(rowEnd->trash(), 2);
    EXPECT_EQ(above->trash(), 1);
    // Cell 21 is right below cell 14, where the first chip started, so this also shows that a
    // plain move opens no boxes.
    EXPECT_EQ(below->trash(), 2) << "two rows down";
    engine::Random::Script({});
}

TEST_F(BubbleTest, AWebIsCutForGemsByItsLevel) {
    Chip* web = place("Tool_3", 10, 1);
    web->select();
    GameUI& bar = *GameUI::instance();
    ASSERT_TRUE(bar.webUnlockButton->activeSelf());
    EXPECT_EQ(bar.webUnlockPriceText->text, "480");
    // One gem short of 480: the shop opens and the web stays.
    gems(479);
    testing_support::tapObject(*app, bar.webUnlockButton.get());
    EXPECT_TRUE(popupOpen("ShopPopup"));
    EXPECT_EQ(web->trash(), 1);
    UIController::hidePopup("ShopPopup");
    app->advance(0.5);
    gems(500);
    testing_support::tapObject(*app, bar.webUnlockButton.get());
    EXPECT_EQ(gems(), 20);
    EXPECT_EQ(prefs().GetInt(key(web, "_TRASH"), -1), 0);
    EXPECT_TRUE(ItemsController::instance()->IsItemOpened(item("Tool_3")));
    // Once cut, the chip is an ordinary one and the bar must be redrawn with an ordinary action;
    // either of these two will do.
    EXPECT_TRUE(bar.costButton->activeSelf() || bar.levelUpButton->activeSelf());
}

}  // namespace
}  // namespace board_test
