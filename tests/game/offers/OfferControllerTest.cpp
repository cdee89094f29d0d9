/*
 * Runs the game itself and checks when an offer starts, ends and pays out, and where it shows up:
 * popup, side column or board. Many tests boot the game, empty the shared static list of offers
 * and refill it with offers the fixture owns; the rest use the content's starter pack. They then
 * drive tasks, purchases or the clock and read back status, cell, currency and offer rate. The
 * rate links offers together: purchases and run-outs raise it, and an offer starts while it lies
 * in that offer's window.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/Chip.h"
#include "game/board/FieldController.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/board/StorageController.h"
#include "game/core/InitData.h"
#include "game/core/Timer.h"
#include "game/core/TimerController.h"
#include "game/economy/CheatButton.h"
#include "game/economy/Currency.h"
#include "game/economy/IAPController.h"
#include "game/offers/BlackFriday.h"
#include "game/offers/Offer.h"
#include "game/offers/OfferButton.h"
#include "game/offers/OffersController.h"
#include "game/offers/VerticalOffers.h"
#include "game/progression/LevelController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/scenes/OfferScenes.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using engine::DateTime;
using engine::PublisherSdkStandIn;

namespace {

int gems() {
    return Currency::GetValue(ItemType::Gem);
}
int coins() {
    return Currency::GetValue(ItemType::Coin);
}
// False both for a popup that was never registered and for one that is hidden, so a negative check
// alone does not prove the popup exists.
bool shown(const char* popup) {
    Popup* p = UIController::popups().find(popup);
    return p && p->gameObject()->activeSelf();
}

// The game with offers of its own making in place of the content's, unless a test asks for those.
class OfferGame : public testing_support::GameFixture {
protected:
    // The static list holds raw pointers into made, so it is emptied and the current offer reset
    // before made is cleared. The base teardown comes last because the game must still be there
    // for those steps.
    void TearDown() override {
        if (app) {
            OffersController::offers().clear();
            OfferBase::setInstances(nullptr, nullptr);
        }
        made.clear();
        GameFixture::TearDown();
    }
    OffersController& controller() { return *OffersController::instance(); }
    // An offer of our own, listed after the ones listed before it.
    Offer& offer(const std::string& id, int minRate = 0, int maxRate = 100) {
        Offer& o = made.emplace_back();
        o.id = id;
        // The title follows the id to keep titles distinct, since offers with the same title
        // affect each other when one starts.
        o.title = id + "_title";
        o.duration = 3600;
        o.minRate = minRate;
        o.maxRate = maxRate;
        o.iapId = OfferIAPId::offer5;
        OffersController::offers().push_back(&o);
        return o;
    }
    static OfferBase* content(const std::string& id) {
        for (OfferBase* o : OffersController::offers())
            if (o->id == id) return o;
        return nullptr;
    }
    static Task* story(const std::string& id) {
        for (Task* t : TasksController::tasks())
            if (t->id == id) return t;
        return nullptr;
    }
    // A delivered task's state change and its follow-up, as after the player chose its piece.
    void finish(const std::string& id) {
        Task* t = story(id);
        // A fatal assertion leaves just this helper. The calling test goes on, so its later checks
        // fail too when the task is missing.
        ASSERT_NE(t, nullptr) << id;
        t->completeBase(true);
        t->afterComplete();
    }
    // The local clock reads that moment (the zone is UTC).
    static void setLocal(DateTime local) {
        // With a zero offset the local and UTC readings share the same ticks, so the given moment
        // can be passed on with its kind changed to UTC.
        engine::Clocks::SetZoneOffsetSeconds(0);
        engine::Clocks::SetUtcNow(DateTime(local.Ticks(), engine::DateTimeKind::Utc));
    }
    // A deque keeps its elements in place when more are appended. The offers list and the
    // references returned by offer() depend on that; a vector could move them.
    std::deque<Offer> made;
};

// Each row breaks one condition and leaves the others met, so a failure points at that condition.
// The window includes both ends: with 5 to 9, rates 5 and 9 start the offer while 4 and 10 do not.
TEST_F(OfferGame, AnOfferStartsOnlyWhereEveryConditionHolds) {
    boot();
    OffersController::offers().clear();
    // This task is never added to the story list. It is declared outside the table because a row
    // keeps a pointer to it.
    Task missing;
    missing.id = "9_Task_9_9";
    struct Case {
        const char* what;
        int rate, minRate, maxRate, level;
        Task* task;
        bool special, progression, starts;
    } cases[] = {
        {"the rate at the bottom of the window", 5, 5, 9, 0, nullptr, false, false, true},
        {"the rate at the top of the window", 9, 5, 9, 0, nullptr, false, false, true},
        {"the rate a step below", 4, 5, 9, 0, nullptr, false, false, false},
        {"the rate a step above", 10, 5, 9, 0, nullptr, false, false, false},
        {"a level not reached", 0, 0, 9, 9, nullptr, false, false, false},
        {"a story task not done", 0, 0, 9, 0, story("1_Task_1_2"), false, false, false},
        {"a task the story list lacks", 0, 0, 9, 0, &missing, false, false, false},
        {"a sale-only offer outside the sale", 0, 0, 9, 0, nullptr, true, false, false},
        {"an id naming Progression", 0, 0, 9, 0, nullptr, false, true, false},
    };
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        OffersController::offerRate(c.rate);
        // The running number gives each case its own id. Status is saved under a key built from
        // the id, so a repeated id could bring in the result of an earlier case.
        Offer& o = offer((c.progression ? "Progression_" : "Case_") + std::to_string(n++), c.minRate, c.maxRate);
        o.playerLevel = c.level;
        o.afterCompleteTask = c.task;
        o.IsBlackFridaySpecial(c.special);
        controller().ActivateOffers();
        EXPECT_EQ(o.Status(), c.starts ? OfferStatus::Active : OfferStatus::Inactive);
        // Emptying the list keeps the next pass to one offer. The object itself stays alive in
        // made until teardown.
        OffersController::offers().clear();
    }
    // a task done lets it start
    Offer& after = offer("AfterTask");
    after.afterCompleteTask = story("1_Task_1_1");
    OffersController::offerRate(0);
    // ActivateOffers is not called here: finishing the task has to trigger the start by itself.
    // The saved value 1 checked below is the running state, which the restart test writes by hand.
    finish("1_Task_1_1");
    EXPECT_EQ(after.Status(), OfferStatus::Active);
    EXPECT_EQ(app->prefs().GetInt("OFFER_AfterTask_STATUS", 0), 1);
}

// The rate begins at 0, inside 0 to 10 but below 20 to 30, so one pass starts the first offer and
// finishes the second. Raising the rate to 25 puts the second inside its window, which shows that
// Finished is final and not a matter of the rate.
TEST_F(OfferGame, AnOfferOfTheSameTitleThatCouldNotStartYetIsOutForGood) {
    boot();
    OffersController::offers().clear();
    Offer& now = offer("Now", 0, 10);
    Offer& later = offer("Later", 20, 30);
    later.title = now.title;
    controller().ActivateOffers();
    EXPECT_EQ(now.Status(), OfferStatus::Active);
    EXPECT_EQ(later.Status(), OfferStatus::Finished);
    OffersController::offerRate(25);
    controller().ActivateOffers();
    EXPECT_EQ(later.Status(), OfferStatus::Finished);
}

TEST_F(OfferGame, ARunOutCountdownEndsTheOfferOnceAndAnEndedOfferCountsDownNoMore) {
    boot();
    OffersController::offers().clear();
    Offer& runsOut = offer("RunsOut");
    runsOut.passRate = 4;
    runsOut.duration = 60;
    Offer& bought = offer("Bought");
    bought.buyRate = 7;
    // A pass rate this large makes a wrong run-out obvious: the bought offer would lift the rate
    // from 7 to 107.
    bought.passRate = 100;
    bought.duration = 60;
    int endsOut = 0, endsBought = 0;
    auto s1 = runsOut.Deactivated.Subscribe([&](OfferBase&) { ++endsOut; });
    auto s2 = bought.Deactivated.Subscribe([&](OfferBase&) { ++endsBought; });
    controller().ActivateOffers();
    ASSERT_NE(TimerController::find("RunsOut"), nullptr);
    app->advance(10);
    bought.buy(true, false);
    EXPECT_EQ(OffersController::offerRate(), 7);
    EXPECT_EQ(TimerController::find("Bought"), nullptr);  // its countdown went with it

    // With the 10 seconds before, 61 have passed, one more than both durations.
    app->advance(51);
    EXPECT_EQ(runsOut.Status(), OfferStatus::Finished);
    // Cell 100 marks an offer that is done with the board, unlike -1, which means it has no cell
    // yet.
    EXPECT_EQ(runsOut.cellId(), 100);
    EXPECT_EQ(endsOut, 1);
    // the bought one neither ends again nor pays its pass rate
    EXPECT_EQ(endsBought, 1);
    // 7 from the purchase plus 4 from the offer that ran out.
    EXPECT_EQ(OffersController::offerRate(), 11);
    app->advance(60);
    EXPECT_EQ(endsOut, 1);
    EXPECT_EQ(OffersController::offerRate(), 11);
}

// The saved timer holds the moment the offer started, not the time left. Started 1 hour ago, a 24
// hour offer has 23 hours to go; started 25 hours ago it is over, and loading ends it and adds its
// pass rate of 3.
TEST_F(OfferGame, ARunningOfferComesBackAfterARestartAndOneThatRanOutMeanwhileEnds) {
    struct Case {
        const char* what;
        int startedHoursAgo;
        OfferStatus after;
        int rate;
    } cases[] = {{"an hour into its day", 1, OfferStatus::Active, 0}, {"past its day", 25, OfferStatus::Finished, 3}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // start() is used in place of boot() because the saved state must be written before the
        // main scene loads and reads it.
        start();
        const DateTime now = engine::Clocks::Now();
        app->prefs().SetInt("OFFER_Offer_Starter_STATUS", 1);
        app->prefs().SetString("Offer_StarterTimer", now.AddHours(-c.startedHoursAgo).ToString());
        ASSERT_TRUE(runUntilScene("0_Main"));
        app->advance(0.5);
        OfferBase* starter = content("Offer_Starter");
        ASSERT_NE(starter, nullptr);
        EXPECT_EQ(starter->Status(), c.after);
        EXPECT_EQ(OffersController::offerRate(), c.rate);
        if (c.after == OfferStatus::Active) {
            ASSERT_NE(starter->timer.get(), nullptr);
            EXPECT_NEAR(starter->timer->timer.TotalHours(), 23, 0.01);
            ASSERT_NE(starter->offerButton.get(), nullptr);
            EXPECT_TRUE(starter->offerButton->gameObject()->activeInHierarchy());
            EXPECT_TRUE(shown("OfferPopup"));  // it shows at start-up
        }
        stop();
        // The save is deleted so the second case does not load the status left by the first.
        std::filesystem::remove(savePath);
    }
}

// A line is raised when it stands for gems as currency. The 25 gems become 32: the sale adds three
// tenths, and 32.5 loses its half.
TEST_F(OfferGame, TheSaleRaisesGemLinesOnlyAndNotForSaleOnlyOffers) {
    start();
    // The date is set before the main scene loads, so the sale is already on when the offers are
    // first handled.
    setLocal(DateTime(2021, 11, 23, 12, 0, 0));
    ASSERT_TRUE(runUntilScene("0_Main"));
    ASSERT_TRUE(BlackFriday::Instance().IsActive());
    OffersController::offers().clear();
    // This line has the gem kind but carries an item, so it proves that the kind alone does not
    // make a line count as gems. Its 10 must stay 10.
    OfferItem itemLine;  // its kind stays the default, Gem
    itemLine.item = ItemsController::GetItemByID("Tool_3");
    itemLine.count = 10;
    Offer& regular = offer("Regular");
    regular._items = {OfferItem(ItemType::Gem, "Gem_3", 25, false), itemLine,
                      OfferItem(ItemType::Coin, "Coin_3", 25, false)};
    Offer& special = offer("Special");
    special._items = regular._items;
    special.IsBlackFridaySpecial(true);

    auto lines = regular.Items();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].count, 32);
    EXPECT_TRUE(lines[0].IsModified());
    EXPECT_EQ(lines[1].item, itemLine.item);
    EXPECT_EQ(lines[1].count, 10);
    EXPECT_FALSE(lines[1].IsModified());
    EXPECT_EQ(lines[2].count, 25);
    EXPECT_EQ(special.Items()[0].count, 25);

    const int before = gems(), stored = static_cast<int>(StorageController::itemsIds().size());
    regular.buy(true, true);
    // Time passes so that the goods of the first purchase have all arrived before they are
    // counted. The ten items go to storage as ten entries.
    app->advance(3);
    EXPECT_EQ(gems(), before + 32);
    EXPECT_EQ(static_cast<int>(StorageController::itemsIds().size()), stored + 10);
    special.buy(true, true);
    // The sale-only offer pays its plain 25, matching what Items() reported for it.
    EXPECT_EQ(gems(), before + 32 + 25);
}

// The clock stands a minute before the sale's end and the offer would last two, so the sale stops
// it first. That is not a run-out: the offer returns to Inactive with cell -1, free to start
// again, and its pass rate of 9 is not paid.
TEST_F(OfferGame, ASaleOnlyOfferRunsWithTheSaleAndWaitsForTheNextOne) {
    start();
    setLocal(DateTime(2021, 11, 28, 23, 59, 0));
    ASSERT_TRUE(runUntilScene("0_Main"));
    OffersController::offers().clear();
    Offer& special = offer("Special");
    special.IsBlackFridaySpecial(true);
    special.passRate = 9;
    special.duration = 120;
    controller().ActivateOffers();
    ASSERT_EQ(special.Status(), OfferStatus::Active);
    app->advance(61);  // the sale is over before the offer's two minutes
    EXPECT_FALSE(BlackFriday::Instance().IsActive());
    EXPECT_EQ(special.Status(), OfferStatus::Inactive);
    EXPECT_EQ(special.cellId(), -1);
    EXPECT_EQ(OffersController::offerRate(), 0);
    // This goes past the offer's original two minutes. A countdown left behind would show up here
    // as a rate of 9.
    app->advance(120);  // and its old countdown ends nothing
    EXPECT_EQ(OffersController::offerRate(), 0);
    EXPECT_EQ(special.Status(), OfferStatus::Inactive);
}

class OfferPurchase : public OfferGame {
protected:
    PublisherSdkStandIn& sdk() { return PublisherSdkStandIn::current(); }
    // Null if the content has no such offer or it is of another class, so running() checks it
    // before use.
    Offer* starter() { return dynamic_cast<Offer*>(content("Offer_Starter")); }
    // The starter pack, running: the first task is done.
    void running() {
        finish("1_Task_1_1");
        ASSERT_NE(starter(), nullptr);
        ASSERT_EQ(starter()->Status(), OfferStatus::Active);
    }
    // The pay button of the shown offer's content.
    CheatButton* payButton() {
        // The popup must already be registered; call this after checking that it is shown. A null
        // result means the path or the button component was not found.
        Popup* popup = UIController::popups().find("OfferPopup");
        engine::GameObject* pay = popup->gameObject()->child("Tween/Offer/Tier/PurchaseButton/Container/PayButton");
        return pay ? pay->GetComponent<CheatButton>() : nullptr;
    }
};

TEST_F(OfferPurchase, ThePopupsPayButtonBuysTheGoodsEndsTheOfferAndRaisesTheRate) {
    boot();
    // This runs past the check for unfinished orders, so that check cannot mix with the purchase
    // below.
    app->advance(1.5);
    running();
    app->advance(1);
    ASSERT_TRUE(shown("OfferPopup"));  // the first task shows it
    ASSERT_NE(payButton(), nullptr);
    const int g = gems(), c = coins(), stored = static_cast<int>(StorageController::itemsIds().size());
    // The tap places the order at once, which is why it can be read before time advances. The
    // goods, the end of the offer and the rate follow after the answer.
    testing_support::tapObject(*app, payButton()->gameObject());
    ASSERT_EQ(sdk().orders.back().payId, 201);
    EXPECT_EQ(sdk().orders.back().price, 100);  // one yuan in fen
    app->advance(3);
    EXPECT_EQ(gems(), g + 50);
    EXPECT_EQ(coins(), c + 200);
    EXPECT_EQ(static_cast<int>(StorageController::itemsIds().size()), stored + 2);
    EXPECT_EQ(starter()->Status(), OfferStatus::Finished);
    EXPECT_EQ(OffersController::offerRate(), 10);
    EXPECT_FALSE(shown("OfferPopup"));
    EXPECT_EQ(starter()->offerButton.get(), nullptr);  // gone from the side column
}

// Two paths can grant the same order: the answer to the payment and the list of unfinished orders.
// A double grant would show as 100 gems, a rate of 20 or two ends.
TEST_F(OfferPurchase, AnOfferPaidAndRestoredInTheSameRunIsGrantedOnce) {
    boot();  // the unfinished orders are asked for a second after the start
    running();
    // The pay button buys the current offer, and with no popup open the test has to set it by
    // hand.
    OfferBase::instance(starter());
    sdk().payResults[201] = {1, 3, 1, true};  // the answer comes after the unfinished list
    int ends = 0;
    auto sub = starter()->Deactivated.Subscribe([&](OfferBase&) { ++ends; });
    const int g = gems();
    auto* pay = engine::GameObject::Create("Pay", UIController::instance()->canvasUI->gameObject());
    auto* button = pay->AddComponent<CheatButton>();
    button->productID = "offer1";
    button->pay();
    app->advance(5);
    EXPECT_EQ(gems(), g + 50);
    EXPECT_EQ(OffersController::offerRate(), 10);
    EXPECT_EQ(ends, 1);
    // Starting again asks for unfinished orders once more, so an order not closed properly would
    // pay out a second time here.
    restart();
    EXPECT_EQ(gems(), g + 50);
}

// Goods given this way count as a gift: the offer does not end and the rate stays 0. Both entry
// points add the same 50 gems, and an unknown id changes nothing.
TEST_F(OfferPurchase, ARedeemedCodeGivesTheGoodsAndLeavesTheOfferRunning) {
    boot();
    running();
    const int g = gems();
    IAPController::instance()->OnOnPurchaseByID("Offer_Starter", false, false);
    EXPECT_EQ(gems(), g + 50);
    EXPECT_EQ(starter()->Status(), OfferStatus::Active);
    EXPECT_EQ(OffersController::offerRate(), 0);
    controller().ReceiveOffer("Offer_Starter");
    EXPECT_EQ(gems(), g + 100);
    controller().buyOffer("NoSuchOffer", true, false);
    EXPECT_EQ(gems(), g + 100);
}

TEST_F(OfferGame, TheStarterShowsAfterEachTaskUntilShownAndTheStreamerBuildShowsNone) {
    boot();
    finish("1_Task_1_1");
    // The two steps bracket the delay: nothing at 0.4 seconds after the task, the popup at 0.6.
    app->advance(0.4);
    EXPECT_FALSE(shown("OfferPopup"));
    app->advance(0.2);
    EXPECT_TRUE(shown("OfferPopup"));
    UIController::hidePopup("OfferPopup");
    app->advance(1);
    finish("1_Task_1_2");
    app->advance(1);
    EXPECT_FALSE(shown("OfferPopup"));  // shown in this run already

    restart();
    app->advance(1);
    UIController::hidePopup("OfferPopup");  // the start-up show
    app->advance(1);
    InitData::SetIsZhubo(true);
    // Clearing the flag removes the other reason for not showing, so the missing popup can be put
    // down to the streamer setting.
    content("Offer_Starter")->shown = false;
    finish("1_Task_1_3");
    app->advance(1);
    EXPECT_FALSE(shown("OfferPopup"));
    // The setting is static and would carry over into later tests.
    InitData::SetIsZhubo(false);
}

TEST_F(OfferGame, TheSideColumnShowsTheThreeFirstOffersAndTheFourthOnceOneEnds) {
    boot();
    app->advance(0.5);  // the column is back from its start-up refresh
    OffersController::offers().clear();
    // Higher goes first and equals keep their listing order, giving Side1, Side3, Side2 and then
    // Side0, which finds no room among the three.
    const int priorities[] = {1, 3, 2, 3};
    for (int i = 0; i < 4; ++i) {
        Offer& o = offer("Side" + std::to_string(i));
        o.Priority(priorities[i]);
        o.buttonPrefab = offer_templates::kButton;
    }
    controller().ActivateOffers();
    app->runFrames(2);
    VerticalOffers* column = OffersController::column(GameMode::Regular);
    ASSERT_NE(column, nullptr);
    auto shownIds = [&] {
        std::vector<std::string> out;
        for (auto& b : column->buttons())
            if (b && b->gameObject()->activeSelf()) out.push_back(b->offer()->id);
        return out;
    };
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"Side1", "Side3", "Side2"}));
    // The index matches the number in the id because this test makes no other offers. Ending Side1
    // moves the rest up and lets Side0 in.
    made[1].deactivate(0);
    app->runFrames(1);
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"Side3", "Side2", "Side0"}));
    // a tap on a button shows its offer
    ASSERT_TRUE(testing_support::tapObject(*app, column->buttons()[0]->gameObject()));
    EXPECT_EQ(OfferBase::instance(), &made[3]);
    EXPECT_TRUE(made[3].shown);
}

TEST_F(OfferGame, ABoardOfferTakesTheFirstFreeCellAndLeavesItForGoodWhenRemoved) {
    boot();
    ASSERT_EQ(AnalyticsController::UG_OFFER_ON_FIELD(), 1);
    ASSERT_EQ(FieldController::GetFirstFreeCellId(GameMode::Regular), -1);  // the start fills the board
    finish("1_Task_1_1");
    finish("1_Task_1_2");  // the starter's board button waits for this one, and for a free cell
    OfferBase* starter = content("Offer_Starter");
    EXPECT_EQ(starter->cellId(), -1);
    Chip* sold = nullptr;
    // On a full board, removing one chip leaves exactly one free cell, whichever chip it is. Its
    // cell id is noted before the removal and must be the one the offer takes.
    for (auto& chip : ItemsController::chips())
        if (chip && chip->inField() && (!sold || chip->cellId() > sold->cellId())) sold = chip.get();
    ASSERT_NE(sold, nullptr);
    const int firstFree = sold->cellId();
    sold->remove();
    app->runFrames(1);
    controller().afterLevel();  // the next pass finds the cell
    app->advance(1);
    EXPECT_EQ(starter->cellId(), firstFree);
    EXPECT_TRUE(OffersController::offerOnCell(firstFree, GameMode::Regular));
    // The offer occupies the cell as a chip would, so the board counts as full again.
    EXPECT_EQ(FieldController::GetFirstFreeCellId(GameMode::Regular), -1);
    ASSERT_NE(starter->offerOnFieldButton.get(), nullptr);

    // asked over the board, the player takes it off: it keeps running beside the room
    UIController::hidePopup("OfferPopup");
    // The board screen has to be up: there the close button asks first, while over the room the
    // popup simply closes.
    UIController::instance()->showScreen("GameUI");
    app->advance(1);
    ASSERT_TRUE(testing_support::tapObject(*app, starter->offerOnFieldButton->gameObject()));
    app->advance(1);
    ASSERT_TRUE(shown("OfferPopup"));
    Popup* popup = UIController::popups().find("OfferPopup");
    ASSERT_TRUE(testing_support::tapObject(*app, popup->gameObject()->child("Tween/Header/CloseButton")));
    app->advance(1);
    EXPECT_TRUE(shown("OfferPopup"));
    ASSERT_TRUE(shown("OfferClosePopup"));
    Popup* ask = UIController::popups().find("OfferClosePopup");
    ASSERT_TRUE(testing_support::tapObject(*app, ask->gameObject()->child("Tween/RemoveButton")));
    app->advance(1);
    EXPECT_FALSE(shown("OfferPopup"));
    EXPECT_FALSE(shown("OfferClosePopup"));
    EXPECT_EQ(starter->offerOnFieldButton.get(), nullptr);
    // Cell 100 keeps the offer from being placed again though it still runs, and the freed cell no
    // longer reports an offer.
    EXPECT_EQ(starter->cellId(), 100);
    EXPECT_EQ(starter->Status(), OfferStatus::Active);
    EXPECT_FALSE(OffersController::offerOnCell(firstFree, GameMode::Regular));
}

}  // namespace
