/*
 * Checks which actions the item bar offers for the selected chip, what it writes on them and what
 * pressing them does. A test places a chip, sets its timers or the player's level and balance,
 * selects it, compares the visible buttons and texts, then presses a button and reads chip,
 * currency and preferences. Chip state set after a selection reaches the bar only through another
 * selection, a call to updateView or running frames, so the order of these steps matters. Level,
 * ad dates, counters and balances are static and carry over between the cases of one test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/TimeSpan.h"
#include "game/board/GameUI.h"
#include "game/board/StorageController.h"
#include "game/economy/Currency.h"
#include "game/progression/LevelController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AdController.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

using engine::GameObject;

class ChipBarTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        clearBoard();
        // Set after the base set-up, so that the tests that watch several videos in a row are not
        // held up.
        AdController::setRewardedTimer(1000);  // no wait between videos
    }
    static GameUI& bar() { return *GameUI::instance(); }
    static int gems() { return Currency::GetValue(ItemType::Gem); }
    static int coins() { return Currency::GetValue(ItemType::Coin); }
    static void gems(int n) { Currency::SetValue(ItemType::Gem, n); }
    static void coins(int n) { Currency::SetValue(ItemType::Coin, n); }
    // Moves the clock without running a frame: timers see the new time at the next frame or query.
    static void later(double seconds) {
        engine::Clocks::SetUtcNow(engine::Clocks::UtcNow() + engine::TimeSpan::FromSeconds(seconds));
    }
    static engine::DateTime ago(double seconds) { return engine::Clocks::Now().AddSeconds(-seconds); }

    // The names of the bar's action buttons that show, in the bar's order.
    static std::vector<std::string> actions() {
        // Entries are the names of the scene objects, which differ from the field names:
        // costButton is listed as SellButton. The table holds pointers to the references, so a
        // button that is not set can be skipped.
        std::vector<std::string> out;
        for (const auto* ref : {&bar().costButton, &bar().speedUpButton, &bar().speedUpAdButton, &bar().bubbleButton,
                                &bar().bubbleAdButton, &bar().openChestButton, &bar().SpeedUpChestButton,
                                &bar().webUnlockButton, &bar().levelUpButton, &bar().splitButton, &bar().undoButton})
            if (*ref && (*ref)->activeSelf()) out.push_back((*ref)->name());
        return out;
    }
    // A missing text reads as empty, so a comparison fails with a message instead of crashing.
    static std::string text(const engine::Ref<engine::Text>& t) { return t ? t->text : ""; }
    // A tap on a bar button as a player makes it.
    void press(const engine::Ref<GameObject>& button) {
        // A hidden parent also counts as hidden here. ASSERT_TRUE leaves only this helper when it
        // fails; the calling test is marked as failed but carries on.
        ASSERT_TRUE(button && button->activeInHierarchy()) << (button ? button->name() : "none") << " is hidden";
        testing_support::tapObject(*app, button.get());
        app->runFrames(1);
    }
    void select(int cellId) {
        tapCell(cellId);
        app->runFrames(1);
    }
    // A recharging source: its charge used up `elapsed` seconds ago.
    Chip* recharging(const std::string& id, int cellId, double elapsed) {
        Chip* c = place(id, cellId);
        // With no drops left, the source waits from lastDropTime on: an elapsed time of 30 leaves
        // its recharge duration less 30 seconds. The view is updated after both values are set.
        c->dropsLeft(0);
        c->lastDropTime(ago(elapsed));
        c->updateView();
        return c;
    }
    void watchAds() { engine::PublisherSdkStandIn::current().channelName = "common"; }
};

TEST_F(ChipBarTest, NothingSelectedShowsTheHintAndNoAction) {
    // Clearing the board does not by itself promise a fresh bar, so it is redrawn before the texts
    // are read.
    bar().updateView();
    EXPECT_EQ(text(bar().itemTitleText), "");
    EXPECT_EQ(text(bar().itemDescText), "TAP an item to see information about it");
    EXPECT_TRUE(actions().empty());
    EXPECT_FALSE(bar().infoButton->activeSelf());
}

// What the bar offers for each kind of chip, with the value it writes on the action.
TEST_F(ChipBarTest, EachKindOfChipGetsItsOwnActions) {
    struct Case {
        const char* what;
        // Runs inside the loop, not while the table is built, so it may change level, counters and
        // dates just before its chip is placed. What it changes stays in force for the cases after
        // it.
        std::function<Chip*()> make;
        std::vector<std::string> shown;
        // Null where a case checks only which buttons show.
        const engine::Ref<engine::Text>* valueText;
        std::string value;
    };
    // A level-up ad watched just now takes the button away; a date 25 hours back, as in the last
    // case, brings it back.
    auto levelUpAdsUsed = [] { Chip::levelUpAdDate(engine::Clocks::Now()); };
    const std::vector<Case> cases = {
        {"a plain item sells for its cost",
         [&] {
             levelUpAdsUsed();
             Chip::splitAdDate(engine::Clocks::Now());
             return place("Tool_3", 10);
         },
         {"SellButton"}, &bar().costText, std::to_string(item("Tool_3")->cost())},
        {"a ready source at level 4 offers nothing",
         [&] {
             // The ad dates are those the first case set to now, so neither a level-up nor a split
             // can show up here.
             LevelController::level(4);
             return place("Generator_3", 10);
         },
         {}, nullptr, ""},
        {"a ready source at level 5 sells",
         [&] {
             LevelController::level(5);
             levelUpAdsUsed();
             Chip::splitAdDate(engine::Clocks::Now());
             return place("Generator_3", 10);
         },
         {"SellButton"}, nullptr, ""},
        {"a recharging source speeds up for gems or an ad",
         [&] {
             // Four used leaves one more for today; the next case sets five and the ad button
             // goes.
             Chip::speedUpAdCounter(4);
             return recharging("Generator_3", 10, 30);
         },
         {"SpeedUpButton", "SpeedUpAdButton"}, nullptr, ""},
        {"five speed-up ads a day are all",
         [&] {
             Chip::speedUpAdCounter(5);
             return recharging("Generator_3", 10, 30);
         },
         {"SpeedUpButton"}, nullptr, ""},
        {"a web on a level-3 item is cut for 480 gems", [&] { return place("Tool_3", 10, 1); }, {"WebUnlockButton"},
         &bar().webUnlockPriceText, "480"},
        {"a box offers nothing", [&] { return place("Tool_3", 10, 2); }, {}, nullptr, ""},
        {"a closed chest opens in its minutes", [&] { return place("Chest_1", 10); }, {"OpenChestButton"},
         &bar().openChestTimeText, std::to_string(item("Chest_1")->rechargeDuration / 60) + "m"},
        {"a chest of a few seconds opens in a minute, never in none",
         [&] { return place("TutorialChest_1", 10); }, {"OpenChestButton"}, &bar().openChestTimeText, "1m"},
        {"level-up and split both possible: only the level-up",
         [&] {
             Chip::levelUpAdDate(ago(25 * 3600));
             Chip::splitAdDate(ago(25 * 3600));
             return place("Tool_3", 10);
         },
         {"SellButton", "LevelUpButton"}, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chip* chip = c.make();
        ASSERT_NE(chip, nullptr);
        chip->select();  // a box takes no tap
        EXPECT_EQ(actions(), c.shown);
        EXPECT_TRUE(bar().infoButton->activeSelf());
        EXPECT_FALSE(text(bar().itemTitleText).empty());
        if (c.valueText) {
            EXPECT_EQ(text(*c.valueText), c.value);
        }
        // The cases share cell 10, so the chip must be gone, and a frame run, before the next one
        // is placed.
        chip->remove();
        app->runFrames(1);
    }
}

TEST_F(ChipBarTest, ASaleIsUndoneOnceIntoItsCellANearOneOrTheStorageBox) {
    struct Case {
        const char* what;
        // Runs between sale and undo, to decide where the returned item can go.
        std::function<void()> afterSale;
        std::string inCell12, nearCell, storage;
    };
    const std::vector<Case> cases = {
        {"its cell still free", [] {}, "Tool_3", "", ""},
        {"its cell taken: the nearest free one", [this] { place("Wood_1", 12); }, "Wood_1", "Tool_3", ""},
        {"the board full: the storage box", [this] { fill("Wood_1"); }, "Wood_1", "", "Tool_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stored box contents are compared as a whole at the end of a case, so items left by
        // an earlier case would break the comparison.
        clearBoard();
        while (!StorageController::itemsIds().empty()) StorageController::removeItem();
        coins(100);
        place("Tool_3", 12);
        select(12);
        press(bar().costButton);
        const int paid = coins();
        EXPECT_EQ(paid, 100 + item("Tool_3")->cost());
        EXPECT_EQ(text(bar().itemDescText),
                  "Some items are rarer than the others. You may still cancel the item sale.");
        c.afterSale();
        // Kept as a pointer because it is checked again after the undo has hidden it.
        engine::GameObject* undo = bar().undoButton.get();
        ASSERT_TRUE(undo->activeSelf());
        EXPECT_EQ(text(bar().undoPriceText), std::to_string(item("Tool_3")->cost())) << "what the undo takes back";
        testing_support::tapObject(*app, undo);
        // Called directly because the first press may already have hidden the button. Were the
        // sale undone twice, the balance would end below 100.
        GameUI::instance()->undoClick();  // a second press takes nothing more
        app->advance(1);
        EXPECT_EQ(coins(), 100) << "the sale's coins are taken back once";
        EXPECT_EQ(itemAt(12), c.inCell12);
        // the cells beside 12 are equally near: the lowest id, the one above it, wins
        if (!c.nearCell.empty()) {
            // Cell 5 is 12 - 7, one row up; 11, 13 and 19 are just as near but have higher ids.
            EXPECT_EQ(itemAt(5), c.nearCell);
        }
        EXPECT_EQ(prefs().GetString("STORAGE_ITEMS", ""), c.storage);
        EXPECT_FALSE(undo->activeSelf());
    }
}

TEST_F(ChipBarTest, TheUndoOfferEndsWithTheNextSelectionAndNeedsTheCoins) {
    place("Tool_3", 12);
    place("Tool_2", 20);
    select(12);
    press(bar().costButton);
    // The sale's coins are spent, so the item's cost can't be taken back. The offer stays open
    // until cell 20 is selected.
    coins(0);
    testing_support::tapObject(*app, bar().undoButton.get());
    EXPECT_EQ(itemAt(12), "") << "too few coins: nothing happens";
    EXPECT_TRUE(bar().undoButton->activeSelf());
    select(20);
    EXPECT_FALSE(bar().undoButton->activeSelf());
}

// The price shown on the chest's speed-up is the price charged.
TEST_F(ChipBarTest, AChestsSpeedUpChargesThePriceItShows) {
    struct Case {
        double left;
        std::string minutes;
        // The prices follow the time left at about a gem for 30 seconds: 90 / 30 gives 3, and 250
        // / 30 = 8.3 gives 8. Minutes are whole ones but never 0: 90 seconds shows 1m, and so does
        // 20.
        int price;
    } cases[] = {{45, "1m", 1}, {90, "1m", 3}, {20, "1m", 1}, {250, "4m", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        Chip* chest = place("Chest_1", 10);
        // A start time in the past is what makes the chest an opening one: started its duration
        // less 45 seconds ago, it has 45 seconds to go.
        chest->lastDropTime(ago(item("Chest_1")->rechargeDuration - c.left));
        chest->select();
        ASSERT_EQ(actions(), std::vector<std::string>{"SpeedUpChestButton"});
        EXPECT_EQ(text(bar().SpeedUpChestSecondsLeftText), c.minutes);
        EXPECT_EQ(text(bar().SpeedUpChestPriceText), std::to_string(c.price));
        gems(50);
        press(bar().SpeedUpChestButton);
        EXPECT_EQ(gems(), 50 - c.price);
        EXPECT_TRUE(chest->dropAvailable());
        chest->remove();
        app->runFrames(1);
    }

    Chip* chest = place("Chest_1", 10);
    // Almost the whole wait is left, so there is a price to pay and no gems to pay it with.
    chest->lastDropTime(ago(10));
    chest->select();
    gems(0);
    press(bar().SpeedUpChestButton);
    EXPECT_TRUE(popupOpen("ShopPopup")) << "too few gems: the shop";
    EXPECT_FALSE(chest->dropAvailable());
}

TEST_F(ChipBarTest, OneChestOpensAtATime) {
    place("Chest_1", 10);
    Chip* second = place("Chest_1", 11);
    select(10);
    press(bar().openChestButton);
    EXPECT_EQ(actions(), std::vector<std::string>{"SpeedUpChestButton"});
    second->select();
    ASSERT_EQ(actions(), std::vector<std::string>{"OpenChestButton"});
    // The button stays visible but can't be pressed while the first chest is opening, and a text
    // on it gives the reason.
    EXPECT_FALSE(bar().openChestButton->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(bar().openChestButton->child("AnotherChestText")->activeSelf());
}

TEST_F(ChipBarTest, ASourceSpeedUpCostsWhatIsLeftOfItsRechargeAndOpensTheShopWhenShort) {
    Item* box = item("Generator_3");
    // Fixed values keep the prices independent of the item data. At 600 seconds and a factor of 1,
    // a gem buys 50 seconds: 150 elapsed leaves 450, so 9; nothing elapsed costs 12; one last
    // second still costs 1.
    box->speedUpPriceCoef = 1;
    box->rechargeDuration = 600;
    struct Case {
        double elapsed;
        int price;
    } cases[] = {{150, 9}, {599, 1}, {0, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        Chip* source = recharging("Generator_3", 10, c.elapsed);
        EXPECT_EQ(source->speedUpPrice(), c.price);
        source->select();
        EXPECT_EQ(text(bar().speedUpPriceText), std::to_string(c.price));
        EXPECT_TRUE(bar().timePanel->activeSelf());
        EXPECT_NE(text(bar().timeText).find("Left "), std::string::npos) << text(bar().timeText);
        gems(20);
        press(bar().speedUpButton);
        EXPECT_EQ(gems(), 20 - c.price);
        EXPECT_TRUE(source->dropAvailable());
        // The countdown must go with the wait, in the same frame as the purchase.
        EXPECT_FALSE(bar().timePanel->activeSelf());
        source->remove();
        app->runFrames(1);
    }
    Chip* source = recharging("Generator_3", 10, 10);
    source->select();
    gems(0);
    press(bar().speedUpButton);
    EXPECT_TRUE(popupOpen("ShopPopup"));
    EXPECT_FALSE(source->dropAvailable());
}

// Once the wait is over the bar shows what the chip offers now: no countdown at 00:00:00 beside a
// speed-up that would still take a gem.
TEST_F(ChipBarTest, ASelectedChipWhoseWaitEndsLeavesItsCountdownForWhatItOffersNow) {
    struct Case {
        const char* what;
        std::function<Chip*()> waiting;
        double wait;
    } cases[] = {
        {"a recharging source", [&] { return recharging("Generator_3", 10, item("Generator_3")->rechargeDuration - 5); }, 5},
        {"an opening chest",
         [&] {
             // The chest has to be selected first, since the open button shows only for the
             // selected chip; pressing it starts the wait.
             Chip* chest = place("Chest_1", 10);
             chest->select();
             press(bar().openChestButton);
             return chest;
         },
         static_cast<double>(item("Chest_1")->rechargeDuration)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chip* chip = c.waiting();
        chip->select();
        ASSERT_TRUE(bar().timePanel->activeSelf());
        ASSERT_FALSE(actions().empty());
        // Three seconds beyond the wait. Nothing is selected again, so the bar has to notice the
        // end of the wait by itself.
        app->advance(c.wait + 3);
        EXPECT_TRUE(chip->dropAvailable());
        EXPECT_FALSE(bar().timePanel->activeSelf()) << text(bar().timeText);
        for (const std::string& shown : actions())
            EXPECT_TRUE(shown != "SpeedUpButton" && shown != "SpeedUpChestButton") << shown << " still offered";
        chip->remove();
        app->runFrames(1);
    }
}

TEST_F(ChipBarTest, TheFirstRechargingToolboxAfterTheSeventhTaskIsSpedUpForFreeOnce) {
    for (Task* task : TasksController::tasks())
        if (task && task->id == "1_Task_1_7") task->variant(0);
    // With no gems the speed-up can succeed only if it really is free.
    gems(0);
    Chip* source = recharging("Toolbox_5", 10, 10);
    source->select();
    EXPECT_EQ(text(bar().speedUpPriceText), "free");
    // The flag is stored as soon as the free offer is shown, before the button is pressed.
    EXPECT_EQ(prefs().GetInt("TUTORIAL_SPEEDUP", 0), 1);
    press(bar().speedUpButton);
    EXPECT_TRUE(source->dropAvailable());
    EXPECT_EQ(gems(), 0);
    EXPECT_FALSE(popupOpen("ShopPopup"));

    // The same source is emptied again; with the flag already set, the bar writes the ordinary
    // price.
    source->dropsLeft(0);
    source->lastDropTime(ago(10));
    bar().updateView();
    EXPECT_EQ(text(bar().speedUpPriceText), std::to_string(source->speedUpPrice())) << "once per installation";
}

TEST_F(ChipBarTest, TheAdActionsPayAfterAWatchedVideo) {
    watchAds();
    // speed-up: counted per day, the first of a new day starting again at 1
    Chip::speedUpAdCounter(3);
    later(24 * 3600);
    EXPECT_EQ(Chip::speedUpAdCounter(), 0) << "yesterday's count";
    Chip* source = recharging("Generator_3", 10, 30);
    source->select();
    press(bar().speedUpAdButton);
    app->advance(0.5);
    EXPECT_TRUE(source->dropAvailable());
    EXPECT_EQ(prefs().GetInt("CHIP_SPEED_UP_AD_COUNTER", 0), 1);
    EXPECT_EQ(Chip::speedUpAdCounter(), 1);
    source->remove();

    // level-up: the next level in the chip's cell
    place("Tool_3", 20)->select();
    // The chip was selected before the date changed, so the bar needs updateView to offer the
    // button.
    Chip::levelUpAdDate(ago(25 * 3600));
    bar().updateView();
    press(bar().levelUpButton);
    app->advance(0.5);
    EXPECT_EQ(itemAt(20), "Tool_4");
    // The higher item replaces the old chip; it is not added beside it.
    EXPECT_EQ(ItemsController::chips().size(), 1u);
    EXPECT_LT((engine::Clocks::Now() - Chip::levelUpAdDate()).TotalSeconds(), 5);

    // split: two of the level below, in its cell and the nearest free one
    clearBoard();
    // Where both are possible the bar shows only the level-up, so the item must allow a split but
    // no level-up. It also needs a level below it to split into.
    Item* splittable = nullptr;
    for (Item* it : ItemsController::items())
        if (it && it->maySplitAd && !it->mayLevelUpAd && it->level > 1 && !it->isSource) splittable = it;
    ASSERT_NE(splittable, nullptr);
    Chip::splitAdDate(ago(25 * 3600));
    Chip* whole = Chip::create(splittable, 24);
    whole->select();
    press(bar().splitButton);
    app->advance(0.5);
    int halves = 0;
    for (const auto& ref : ItemsController::chips())
        if (ref && ref->item->type == splittable->type && ref->item->level == splittable->level - 1) ++halves;
    // Together with the total of two chips below, this shows that the whole item is gone and
    // nothing else was made.
    EXPECT_EQ(halves, 2);
    EXPECT_EQ(itemAt(24).empty(), false);
    EXPECT_EQ(ItemsController::chips().size(), 2u);
}

}  // namespace
}  // namespace board_test
