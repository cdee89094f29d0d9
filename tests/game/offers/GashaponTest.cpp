/*
 * Plays the capsule machine through its windows and through its data object: paying, drawing,
 * revealing, exchanging pieces and buying gift packs. Most window tests open the machine from the
 * room screen, set a wallet, script the random values for the wanted prizes, tap a button and then
 * advance time past the mixing and the reveal. Payment and grant are checked at the tap, before
 * the animation ends. A derived fixture swaps in machines with prizes of its own, so that weights
 * and kinds of prize can be tested apart from the shipped list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "engine/input/Input.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GLoader.h"
#include "engine/toolkit/GLoader3D.h"
#include "engine/toolkit/GList.h"
#include "game/board/Item.h"
#include "game/board/StorageController.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/core/InitData.h"
#include "game/core/TimeUtils.h"
#include "game/economy/Currency.h"
#include "game/economy/IAPController.h"
#include "game/offers/GashaponUI.h"
#include "game/offers/GashaponVo.h"
#include "game/progression/Furniture.h"
#include "game/progression/RoomUI.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PackageWindows.h"
#include "tests/support/UiInput.h"

using engine::GObject;
using testing_support::childAt;
using testing_support::openWindow;

namespace {

constexpr const char* kMachineUrl = "ui://Gashapon/Gashapon";
constexpr const char* kResultUrl = "ui://Gashapon/GashaponReward";
// The first prize of the shipped machine: a furniture variant that is bought nowhere else.
constexpr const char* kFirstFurniture = "1_Task_1_4";
constexpr int kFirstVariant = 1;
constexpr int kFirstPieces = 10;

int value(ItemType type) { return Currency::GetValue(type); }

// Gives -1 for a null object, one that is no component, or a controller that does not exist, so a
// missing part cannot pass for page 0.
int page(GObject* com, const char* controller) {
    engine::GComponent* c = com ? com->asCom() : nullptr;
    engine::Controller* ctrl = c ? c->GetController(controller) : nullptr;
    return ctrl ? ctrl->selectedIndex() : -1;
}

// The booted game with the machine unlocked (20 completed story tasks).
class CapsuleMachine : public testing_support::GameFixture {
protected:
    void SetUp() override {
        boot();
        app->advance(1.5);  // the start-up's replay of unfinished orders is over
        app->prefs().SetInt("taskTotalNum", 20);
    }

    static GashaponVo& vo() { return *GashaponVo::Instance(); }
    static engine::GComponent* machine() { return openWindow(kMachineUrl); }
    static engine::GComponent* result() { return openWindow(kResultUrl); }
    // Looks the part up anew in the window open at that moment, so the machine must be open and a
    // result should not be kept across a close.
    static GObject* part(const std::string& path) { return childAt(machine(), "ui/" + path); }

    // The room screen's capsule button, as the player taps it.
    void tapCapsuleButton() {
        // A failed ASSERT leaves only this helper, not the test that called it; openMachine
        // therefore asserts separately that the window is there.
        ASSERT_TRUE(RoomUI::instance() && RoomUI::instance()->_GashaponBtn);
        testing_support::tapObject(*app, RoomUI::instance()->_GashaponBtn->gameObject());
        app->runFrames(2);
    }
    void openMachine() {
        tapCapsuleButton();
        ASSERT_NE(machine(), nullptr);
    }
    bool tap(GObject* o) {
        // The frame runs even if the tap hit nothing. Callers that ignore the result check the
        // effect instead, as the tests of blocked buttons do.
        const bool tapped = testing_support::tapGObject(*app, o);
        app->runFrames(1);
        return tapped;
    }
    // Leaving out the pieces sets them to 0, so a two-argument call also wipes pieces won earlier.
    // The change event goes out once, after all three values are in place, so that a listener
    // reading them does not see a half-set wallet.
    static void wallet(int tickets, int coins, int pieces = 0) {
        Currency::SetValue(ItemType::GashaponTicket, tickets);
        Currency::SetValue(ItemType::Coin, coins);
        Currency::SetValue(ItemType::GashaponPiece, pieces);
        EventManager::GetInstance().DispatchEvent(CustomEventType::CURRENCY_CHANGE);
    }
    // The random values that draw these prizes of the current machine, one per draw, by their place in
    // its list; each drawn from the pool the draw uses.
    static void nextPrizes(const std::vector<std::pair<GashaRanType, int>>& prizes) {
        // A draw is steered by aiming at the prize's own stretch of the pool's total weight. With
        // two prizes of weight 1 in the pool, place 0 gives (0 + 0.5) / 2 = 0.25 and place 1 gives
        // (1 + 0.5) / 2 = 0.75. The half keeps the value off the border between two prizes. The
        // wanted prize must belong to the pool and have a positive weight.
        std::deque<float> values;
        for (const auto& [pool, index] : prizes) {
            std::int64_t before = 0;
            const auto& infos = *vo().curRewardInfos;
            // Only prizes of the same pool count towards the offset, because the sum below is that
            // pool's total and not the whole machine's.
            for (int i = 0; i < index; ++i)
                if (GashaponVo::IsTypeMatch(pool, infos[i].gashaType)) before += infos[i].weight;
            const auto sum = static_cast<double>(vo().WeightRecords[static_cast<std::size_t>(pool)]);
            values.push_back(static_cast<float>((static_cast<double>(before) + 0.5) / sum));
        }
        engine::Random::Script(values);
    }
    static int indexOf(ItemType currency) {
        const auto& infos = *vo().curRewardInfos;
        for (int i = 0; i < static_cast<int>(infos.size()); ++i)
            if (infos[i].gashaType == GashaponRewardType::Currency && infos[i].item && infos[i].item->type == currency)
                return i;
        // Callers pass this straight to nextPrizes, where a negative place counts no weight before
        // it and so aims at the start of the pool.
        return -1;
    }
    // Plays out a draw's 3 s of mixing and the result's reveal, leaving the result open.
    void playOutDraw() { app->advance(3.1 + 1 + 2.5 + 1); }
    // Taps the revealed result away; where `flying` (a part of it) stands once the flights are over.
    engine::Vector2 collect(const char* flying = "single") {
        // The part is looked up and held before the tap, because the result window closes during
        // the flights and could not be searched afterwards.
        engine::Ref<GObject> part = childAt(result(), flying);
        tap(childAt(result(), "mask"));
        app->advance(0.6);
        // The position is read 0.6 s after the tap, and the further 0.5 s lets the window finish
        // closing. A part that was not found gives (-1, -1), which fails a comparison with a real
        // target.
        const engine::Vector2 landed = part ? part->LocalToGlobal({0, 0}) : engine::Vector2{-1, -1};
        app->advance(0.5);
        return landed;
    }
};

TEST_F(CapsuleMachine, OpensFromTheRoomScreenOnlyOnceEnoughTasksAreDone) {
    // The threshold is stored as 25 and the tasks set one short of it, so the first tap must give
    // the toast and the same tap with 25 tasks must open the window.
    app->prefs().SetInt("GashaponOpenLv", 25);
    app->prefs().SetInt("taskTotalNum", 24);
    tapCapsuleButton();
    EXPECT_EQ(machine(), nullptr);
    engine::GComponent* toast = openWindow("ui://CommonUI/TipsUI");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetChild("txt")->text(), "Unlocks after task 25");
    app->advance(3);

    app->prefs().SetInt("taskTotalNum", 25);
    openMachine();
    EXPECT_EQ(part("oneBtn/numCoin")->text(), "500");
    EXPECT_EQ(part("oneBtn/numTicket")->text(), "1");
    // Five draws cost 2250 coins, which is 4.5 times the single price of 500, while the ticket
    // price stays at one for each draw.
    EXPECT_EQ(part("fiveBtn/numCoin")->text(), "2250");
    EXPECT_EQ(part("fiveBtn/numTicket")->text(), "5");
    auto* loader = dynamic_cast<engine::GLoader3D*>(part("gashaCom/effect/3DLoader"));
    ASSERT_TRUE(loader && loader->wrapTarget());
    EXPECT_EQ(loader->wrapTarget()->child("Machine/Balls")->childCount(), 14u) << "the balls to mix";

    tap(part("closeBtn"));
    app->runFrames(2);
    EXPECT_EQ(machine(), nullptr);
    openMachine();
    engine::Input::TapKey(engine::KeyCode::Escape);
    app->runFrames(2);
    EXPECT_EQ(machine(), nullptr) << "the back key closes it too";
}

TEST_F(CapsuleMachine, ADrawIsPaidWithTicketsFirstThenCoinsButNeverBoth) {
    // The rows sit on the borders of both prices. Four tickets do not cover a five-draw, so all
    // 2250 coins are taken, 5000 to 2750, and the tickets stay at 4. With 499 or 2249 coins the
    // wallet is one coin short and must stay untouched.
    struct Case {
        const char* name;
        bool five;
        int tickets, coins;
        int ticketsAfter, coinsAfter;
        bool drawn;
    } cases[] = {
        {"one for a ticket", false, 1, 900, 0, 900, true},
        {"one for coins", false, 0, 900, 0, 400, true},
        {"one unpaid", false, 0, 499, 0, 499, false},
        {"five for tickets", true, 7, 5000, 2, 5000, true},
        {"five for coins with 4 tickets", true, 4, 5000, 4, 2750, true},
        {"five unpaid with 4 tickets", true, 4, 2249, 4, 2249, false},
    };
    openMachine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scripted pools follow the order of the draw: a five-draw takes one prize from Furn
        // and then four from Other, while a single draw takes from All. From the second paid row
        // on the furniture is already owned and turns into pieces, which changes neither tickets
        // nor coins.
        wallet(c.tickets, c.coins);
        // currency prizes would blur the counts: the draws give the first furniture, then pieces
        nextPrizes({{c.five ? GashaRanType::Furn : GashaRanType::All, 0},
                    {GashaRanType::Other, indexOf(ItemType::GashaponPiece)},
                    {GashaRanType::Other, indexOf(ItemType::GashaponPiece)},
                    {GashaRanType::Other, indexOf(ItemType::GashaponPiece)},
                    {GashaRanType::Other, indexOf(ItemType::GashaponPiece)}});
        // The button shows the ticket price only when the tickets cover the whole draw; 4 tickets
        // leave the five-draw button on its coin page.
        EXPECT_EQ(page(part(c.five ? "fiveBtn" : "oneBtn"), "useTicket"), c.tickets >= (c.five ? 5 : 1) ? 1 : 0);
        tap(part(c.five ? "fiveBtn" : "oneBtn"));
        // These are read one frame after the tap, while the machine is still mixing, so the
        // payment cannot depend on the animation finishing.
        EXPECT_EQ(value(ItemType::GashaponTicket), c.ticketsAfter);
        EXPECT_EQ(value(ItemType::Coin), c.coinsAfter);
        EXPECT_EQ(part("ticketMc/num")->text(), std::to_string(c.ticketsAfter));
        if (!c.drawn) {
            ASSERT_NE(openWindow("ui://CommonUI/TipsUI"), nullptr);
            EXPECT_EQ(openWindow("ui://CommonUI/TipsUI")->GetChild("txt")->text(), "Not enough coins or capsule tickets");
            // The mask is what blocks the window during a draw, so an untouchable mask shows that
            // the refused draw started no mixing.
            EXPECT_FALSE(childAt(machine(), "mask")->touchable()) << "nothing plays";
            app->advance(3);
            continue;
        }
        playOutDraw();
        ASSERT_NE(result(), nullptr);
        collect();
        // Five values are scripted even for a row that draws once, so the script is emptied before
        // the next row.
        engine::Random::Script({});
    }
}

TEST_F(CapsuleMachine, FurnitureIsNewOnceAndThenGivesItsPieces) {
    openMachine();
    // Two tickets and no coins pay for exactly the two draws below.
    wallet(2, 0);
    ASSERT_TRUE(Furniture::IsFurnNew(kFirstFurniture, kFirstVariant));

    nextPrizes({{GashaRanType::All, 0}});
    tap(part("oneBtn"));
    EXPECT_FALSE(Furniture::IsFurnNew(kFirstFurniture, kFirstVariant)) << "owned at the tap";
    // New furniture must not bring its pieces as well; they are only the substitute for a
    // duplicate.
    EXPECT_EQ(value(ItemType::GashaponPiece), 0);
    playOutDraw();
    EXPECT_EQ(page(childAt(result(), "single"), "state"), 2) << "new furniture";
    EXPECT_FALSE(childAt(result(), "single2")->visible());
    EXPECT_EQ(collect("single"), part("exchangeBtn")->LocalToGlobal({0, 0})) << "flies to the exchange button";
    EXPECT_EQ(result(), nullptr);

    // The same value is scripted again, so the second draw hits the same furniture, which is now
    // owned.
    nextPrizes({{GashaRanType::All, 0}});
    tap(part("oneBtn"));
    EXPECT_EQ(value(ItemType::GashaponPiece), kFirstPieces) << "a duplicate gives exactly its pieces";
    playOutDraw();
    // State 3 marks a duplicate, where the first draw showed state 2, and the second cell carries
    // the number of pieces given in its place.
    EXPECT_EQ(page(childAt(result(), "single"), "state"), 3);
    EXPECT_EQ(childAt(result(), "single2/num")->text(), std::to_string(kFirstPieces));
    EXPECT_EQ(collect("single2"), GashaponUI::GetFlyPos(ItemType::GashaponPiece)) << "the pieces fly to their counter";
    EXPECT_EQ(part("pieceMc/num")->text(), std::to_string(kFirstPieces)) << "the counters after the result";
}

TEST_F(CapsuleMachine, TheWindowIgnoresEveryButtonWhileTheMachineMixes) {
    openMachine();
    // Ten tickets would pay for another single draw and for a five-draw too, so if no second draw
    // happens the reason is the mixing and not the wallet.
    wallet(10, 0);
    tap(part("oneBtn"));
    ASSERT_EQ(value(ItemType::GashaponTicket), 9);
    app->advance(1);
    // The taps and the Escape key come one second into the three seconds of mixing. Their return
    // values are ignored, since only their lack of effect matters.
    for (const char* button : {"oneBtn", "fiveBtn", "closeBtn", "exchangeBtn"}) tap(part(button));
    engine::Input::TapKey(engine::KeyCode::Escape);
    app->runFrames(2);
    EXPECT_EQ(value(ItemType::GashaponTicket), 9) << "no second draw";
    ASSERT_NE(machine(), nullptr) << "nor closed";
    EXPECT_EQ(openWindow("ui://Gashapon/GashaponExchange"), nullptr);
    // Together with the second and the few frames above this passes the 3 s mark, but only just,
    // so the result must open right when the mixing ends.
    app->advance(2.1);
    EXPECT_NE(result(), nullptr) << "the result opens as the mixing ends";
    EXPECT_FALSE(childAt(machine(), "mask")->touchable());
}

TEST_F(CapsuleMachine, TheMixerKicksEveryBallInTheGlassWhileItMixes) {
    openMachine();
    auto* loader = dynamic_cast<engine::GLoader3D*>(part("gashaCom/effect/3DLoader"));
    engine::GameObject* balls = loader->wrapTarget()->child("Machine/Balls");
    app->advance(2);  // the balls have settled
    auto height = [&] {
        // The start value lies far below the glass, so the first ball replaces it and the function
        // returns the height of the topmost ball.
        float top = -1e9f;
        for (const auto& b : balls->children()) top = std::max(top, b->transform().position().y);
        return top;
    };
    const float resting = height();
    wallet(1, 0);
    tap(part("oneBtn"));
    float highest = resting;
    // The peak over sixty frames, one second, is kept, because a single reading could fall between
    // two kicks when the balls are low.
    for (int i = 0; i < 60; ++i) {
        app->runFrames(1);
        highest = std::max(highest, height());
    }
    EXPECT_GT(highest, resting + 100) << "kicked up by a metre or more on screen";
    app->advance(6);  // mixing over, the balls fall back
    // The balls need not settle into the same pile, so a difference of 40 is allowed, well under
    // the 100 that counted as a kick above.
    EXPECT_NEAR(height(), resting, 40);
}

// A machine of the test's own, with the prizes each case needs.
class CapsuleMachineOfItsOwn : public CapsuleMachine {
protected:
    // Makes a machine of these prizes current; its number is 77 for the first, 78 for the next...
    void use(std::vector<GashaponRewardInfo> prizes) {
        // Each config lives on the heap behind a unique_ptr, so the raw pointer given to the
        // machine's list stays valid when this vector grows. The size already includes the new
        // entry, hence 76 + 1 = 77 for the first.
        auto& config = configs.emplace_back(std::make_unique<GashaponRewardConfig>());
        config->roomId = 76 + static_cast<int>(configs.size());
        config->infos = std::move(prizes);
        vo().GashaponRewardConfigs.push_back(config.get());
        // The switch asks for the machine by its number, so the config is put in the list
        // beforehand.
        ASSERT_TRUE(vo().SwitchGashapon(config->roomId));
    }
    void TearDown() override {
        // The list holds raw pointers to configs owned by this fixture. They are taken out before
        // the base class tears the game down and before the configs are destroyed; otherwise the
        // list would be left with dangling pointers. Without an App there is no list to clear.
        if (app)
            for (auto& config : configs) std::erase(vo().GashaponRewardConfigs, config.get());
        CapsuleMachine::TearDown();
    }
    static GashaponRewardInfo currency(const char* item, int count, int weight) {
        GashaponRewardInfo p;
        p.gashaType = GashaponRewardType::Currency;
        p.item = engine::DataAssets::Load<Item>(item);
        p.count = count;
        p.weight = weight;
        return p;
    }
    // Names the same furniture variant as the first prize of the shipped machine, so the ownership
    // checks can use the same constants.
    static GashaponRewardInfo furniture(int weight) {
        GashaponRewardInfo p;
        p.gashaType = GashaponRewardType::Furniture;
        p.furnTaskId = kFirstFurniture;
        p.furnIndex = kFirstVariant;
        p.piecePrice = 3;
        p.weight = weight;
        return p;
    }
    std::vector<std::unique_ptr<GashaponRewardConfig>> configs;
};

TEST_F(CapsuleMachineOfItsOwn, PrizesOfWeightZeroAreNeverDrawnAndAnEmptyPoolRefusesTheDrawUnpaid) {
    // The gem holds all 3 units of weight. The coin comes first in the list and the furniture
    // last, so a draw that slipped at either end of the range would show up.
    use({currency("Items/Coin_1", 1, 0), currency("Items/Gem_1", 1, 3), furniture(0)});
    wallet(100, 0);
    // Starts as true so that the check after the loop proves the draw wrote false for a currency
    // prize.
    bool isNew = true;
    for (int i = 0; i < 30; ++i) ASSERT_NE(vo().PlayOneGashapon(isNew), nullptr);
    EXPECT_EQ(value(ItemType::Coin), 0) << "weight 0: never drawn";
    // The wallet helper does not touch gems, so the player's starting amount is subtracted to
    // leave just the 30 drawn.
    EXPECT_EQ(value(ItemType::Gem) - Currency::GetDefaultValue(ItemType::Gem), 30) << "the only weighted prize";
    EXPECT_FALSE(isNew);

    // Earlier log lines are dropped, so the error found below must come from this refused draw.
    engine::Log::ClearLines();
    // A five-draw needs furniture for its first prize. The only furniture has weight 0, so the
    // whole draw is refused although the gem could still be drawn, and the 70 tickets left after
    // 30 draws remain.
    EXPECT_EQ(vo().PlayFiveGashapon(isNew), nullptr) << "no furniture of any weight";
    EXPECT_EQ(value(ItemType::GashaponTicket), 70) << "refused before paying";
    EXPECT_TRUE(engine::Log::Contains("capsule machine 77 has no prize of positive weight", engine::LogLevel::Error));

    // Here the total weight of every pool is 0. Falling back to the first entry would show as a
    // coin, and falling through to the last as owned furniture; both are checked below.
    use({currency("Items/Coin_1", 1, 0), furniture(0)});
    EXPECT_EQ(vo().PlayOneGashapon(isNew), nullptr) << "every weight 0";
    EXPECT_EQ(value(ItemType::GashaponTicket), 70);
    EXPECT_EQ(value(ItemType::Coin), 0) << "not paid from the first prize";
    EXPECT_TRUE(Furniture::IsFurnNew(kFirstFurniture, kFirstVariant));
}

TEST_F(CapsuleMachineOfItsOwn, EachKindOfPrizeIsGrantedAsItSays) {
    GashaponRewardInfo box;
    box.gashaType = GashaponRewardType::Item;
    box.item = engine::DataAssets::Load<Item>("Items/Toolbox_2");
    box.count = 3;
    box.weight = 1;
    use({box, currency("Items/InfiniteEnergy_1", 2, 1)});
    const std::size_t stored = StorageController::itemsIds().size();
    // Scripted after the machine is switched, because the values are worked out from the current
    // machine's weights: 0.25 for the box and 0.75 for the energy.
    nextPrizes({{GashaRanType::All, 0}, {GashaRanType::All, 1}});
    wallet(2, 0);
    bool isNew = false;
    vo().PlayOneGashapon(isNew);
    // The count of 3 means three separate entries in storage, not one entry with a number on it.
    EXPECT_EQ(StorageController::itemsIds().size(), stored + 3) << "three toolboxes into the storage box";
    vo().PlayOneGashapon(isNew);
    // Two periods of 300 s make 600. One second of slack is allowed because the clock may move
    // between the grant and the reading.
    EXPECT_NEAR(Currency::infiniteEnergyLeft(ItemType::Energy), 600, 1) << "two periods of five minutes";
}

TEST_F(CapsuleMachine, AFiveDrawIsOneFurnitureFirstRevealedBeforeTheOthersOneByOne) {
    openMachine();
    wallet(5 * 12, 0);
    // These draws are not scripted and go straight to the data object, so twelve rounds check the
    // make-up of the five prizes over varying random values. Each round uses 5 of the 60 tickets.
    for (int round = 0; round < 12; ++round) {
        bool isNew = false;
        const auto* prizes = vo().PlayFiveGashapon(isNew);
        ASSERT_TRUE(prizes && prizes->size() == 5u);
        EXPECT_EQ((*prizes)[0]->gashaType, GashaponRewardType::Furniture);
        for (int i = 1; i < 5; ++i) EXPECT_NE((*prizes)[i]->gashaType, GashaponRewardType::Furniture);
    }
    app->runFrames(1);

    wallet(5, 0);
    tap(part("fiveBtn"));
    // Steps frame by frame and stops on the frame the result appears, because the timings below
    // are counted from there. The limit of 200 frames is about 3.3 s, just more than the mixing
    // takes.
    for (int frame = 0; frame < 200 && !result(); ++frame) app->runFrames(1);
    engine::GComponent* window = result();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(page(window, "isFive"), 1);
    auto* list = childAt(window, "list")->asList();
    ASSERT_EQ(list->numItems(), 4);
    // every 1/60 s: when the single cell and each list cell turned over
    std::vector<int> turned(5, -1);
    // Slot 0 stands for the single cell and slots 1 to 4 for the list. Each keeps the first frame
    // on which its state left page 0, and -1 means it has not turned yet.
    for (int frame = 1; frame <= 260; ++frame) {
        app->runFrames(1);
        if (turned[0] < 0 && page(childAt(window, "single"), "state") != 0) turned[0] = frame;
        for (int i = 0; i < 4; ++i)
            if (turned[i + 1] < 0 && page(list->GetChildAt(i), "state") != 0) turned[i + 1] = frame;
        if (frame < 80) {
            EXPECT_FALSE(childAt(window, "mask")->touchable()) << "not before the reveal is over";
        }
    }
    EXPECT_NEAR(turned[0], 60, 2) << "a second after it opened";
    // This also catches a list cell that did not turn at all, since its -1 cannot be greater than
    // the frame before it.
    for (int i = 1; i <= 4; ++i) EXPECT_GT(turned[i], turned[i - 1]);
    // At 60 frames a second 0.2 s is 12 frames; one frame either way is rounding.
    EXPECT_NEAR(turned[2] - turned[1], 12, 1) << "0.2 s apart";
    EXPECT_NEAR(turned[4] - turned[3], 12, 1);
    EXPECT_TRUE(childAt(window, "mask")->touchable());
    collect();
    EXPECT_EQ(result(), nullptr);
}

TEST_F(CapsuleMachine, ADrawClosedMidwayWasPaidAndGrantedOnceAcrossARestart) {
    openMachine();
    wallet(3, 0);
    nextPrizes({{GashaRanType::All, 0}});
    tap(part("oneBtn"));
    app->advance(1.5);  // mixing: the result is not shown yet
    // The restart falls halfway through the 3 s of mixing, after the tap has paid and granted but
    // before the result window has opened.
    restart();
    app->advance(1.5);
    EXPECT_EQ(value(ItemType::GashaponTicket), 2) << "charged once";
    EXPECT_FALSE(Furniture::IsFurnNew(kFirstFurniture, kFirstVariant)) << "and granted";
    // Pieces would betray a second grant: the furniture is already owned, so granting it again
    // would give its 10 pieces.
    EXPECT_EQ(value(ItemType::GashaponPiece), 0);
    EXPECT_EQ(result(), nullptr);
    app->advance(5);
    EXPECT_EQ(value(ItemType::GashaponTicket), 2) << "nothing replays the draw";
    EXPECT_EQ(value(ItemType::GashaponPiece), 0);
}

TEST_F(CapsuleMachine, PiecesBuyTheExchangesEntriesButNeverOwnedFurniture) {
    openMachine();
    wallet(0, 0, 45);
    tap(part("exchangeBtn"));
    engine::GComponent* exchange = openWindow("ui://Gashapon/GashaponExchange");
    ASSERT_NE(exchange, nullptr);
    auto* list = childAt(exchange, "ui/list")->asList();
    const auto& entries = *vo().GashaponExchangeInfos;
    ASSERT_EQ(list->numItems(), static_cast<int>(entries.size()));
    // The places are searched for rather than fixed, and -1 makes the asserts below stop the test
    // before a wrong cell is used.
    int furnitureAt = -1, boxAt = -1;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        if (entries[i].gashaType == GashaponRewardType::Furniture && entries[i].furnTaskId == kFirstFurniture) furnitureAt = i;
        if (entries[i].gashaType == GashaponRewardType::Item) boxAt = i;
    }
    ASSERT_GE(furnitureAt, 0);
    ASSERT_GE(boxAt, 0);
    GObject* furnitureCell = list->GetChildAt(furnitureAt);
    // Furniture is shown without a count, while the item entry shows its count as X1.
    EXPECT_EQ(childAt(furnitureCell, "num")->text(), "");
    EXPECT_FALSE(childAt(furnitureCell, "noticeBtn")->visible());
    EXPECT_EQ(childAt(list->GetChildAt(boxAt), "num")->text(), "X1");
    EXPECT_EQ(childAt(list->GetChildAt(boxAt), "buyBtn/num")->text(), std::to_string(entries[boxAt].price));

    const std::size_t stored = StorageController::itemsIds().size();
    tap(childAt(list->GetChildAt(boxAt), "buyBtn"));
    EXPECT_EQ(value(ItemType::GashaponPiece), 45 - entries[boxAt].price);
    EXPECT_EQ(StorageController::itemsIds().size(), stored + 1);

    Furniture::SetBuyed(kFirstFurniture, kFirstVariant);
    // Ownership was changed behind the window's back, so the same number of items is set again to
    // make the list redraw its cells.
    list->setNumItems(list->numItems());
    EXPECT_EQ(page(furnitureCell, "have"), 1);
    const int pieces = value(ItemType::GashaponPiece);
    tap(childAt(furnitureCell, "buyBtn"));
    // The tap tries the purchase through the cell and this call tries it on the entry itself, so
    // the refusal does not rest on the button alone.
    EXPECT_TRUE(entries[furnitureAt].Exchange() == false);
    EXPECT_EQ(value(ItemType::GashaponPiece), pieces) << "an owned piece of furniture spends nothing";

    // One piece less than the price is the largest amount that must still be refused, with nothing
    // deducted.
    Currency::SetValue(ItemType::GashaponPiece, entries[boxAt].price - 1);
    tap(childAt(list->GetChildAt(boxAt), "buyBtn"));
    EXPECT_EQ(value(ItemType::GashaponPiece), entries[boxAt].price - 1);
    EXPECT_EQ(openWindow("ui://CommonUI/TipsUI")->GetChild("txt")->text(), "Not enough capsule pieces");

    tap(childAt(exchange, "ui/closeBtn"));
    app->runFrames(2);
    EXPECT_EQ(openWindow("ui://Gashapon/GashaponExchange"), nullptr);
}

TEST_F(CapsuleMachine, ACheatBuildAddsPiecesAndTicketsEachTimeTheExchangeOpens) {
    InitData::SetCheat(true);
    openMachine();
    wallet(0, 0, 0);
    for (int i = 1; i <= 2; ++i) {
        tap(part("exchangeBtn"));
        // The amounts add up over the openings, 100 and 10 after the first and 200 and 20 after
        // the second, so the gift comes with each opening and not just once.
        EXPECT_EQ(value(ItemType::GashaponPiece), 100 * i);
        EXPECT_EQ(value(ItemType::GashaponTicket), 10 * i);
        tap(childAt(openWindow("ui://Gashapon/GashaponExchange"), "ui/closeBtn"));
        app->runFrames(2);
    }
    // The flag is set through a static call and not through this fixture, so it is put back for
    // whatever runs next.
    InitData::SetCheat(false);
}

TEST_F(CapsuleMachine, TheGiftPacksAreOrderedGrantedAndOfferedAgainNextDayOrWeek) {
    // An hour before midnight on the last day of the week, so that one later step of the clock
    // starts a new day and a new week together.
    engine::Clocks::SetUtcNow(engine::DateTime(2026, 1, 11, 23, 0, 0, engine::DateTimeKind::Utc));  // a Sunday
    openMachine();
    EXPECT_TRUE(part("dailyGiftBtn")->visible());
    EXPECT_TRUE(part("promoteGiftBtn")->visible());
    wallet(0, 0);

    tap(part("dailyGiftBtn"));
    engine::GComponent* gift = openWindow("ui://Gashapon/GashaponGift");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(childAt(gift, "ui/buyBtn/title")->text(), "￥6");
    EXPECT_EQ(page(childAt(gift, "ui/item0"), "type"), 2) << "tickets first";
    EXPECT_EQ(childAt(gift, "ui/item0/price")->text(), "5");
    EXPECT_EQ(page(childAt(gift, "ui/item1"), "type"), 0);
    auto& sdk = engine::PublisherSdkStandIn::current();
    // Orders recorded earlier are dropped so that the single order expected below is this one.
    sdk.orders.clear();
    tap(childAt(gift, "ui/buyBtn"));
    EXPECT_EQ(openWindow("ui://Gashapon/GashaponGift"), nullptr) << "closed as soon as ordered";
    ASSERT_EQ(sdk.orders.size(), 1u);
    EXPECT_EQ(sdk.orders[0].payId, GashaponVo::kDailyPayId);
    // The order's price is in hundredths of the amount on the button: 600 for ￥6.
    EXPECT_EQ(sdk.orders[0].price, 600);
    EXPECT_EQ(sdk.orders[0].giftType, "1");
    app->advance(2);  // the pay service answers
    EXPECT_EQ(value(ItemType::GashaponTicket), 5);
    EXPECT_EQ(value(ItemType::Coin), 300);
    int granted = 0;
    // Each comparison adds 1 or 0, which counts the grants made for the daily pack; a pack
    // delivered twice would give 2.
    for (const auto& g : IAPController::grants()) granted += g.payID == GashaponVo::kDailyPayId;
    EXPECT_EQ(granted, 1) << "through the one grant path";
    // The machine checks its gift buttons once a second, so the sold pack disappears only after
    // this wait, and the other pack must stay.
    app->advance(1);
    EXPECT_FALSE(part("dailyGiftBtn")->visible()) << "hidden within a second";
    EXPECT_TRUE(part("promoteGiftBtn")->visible());
    engine::GComponent* shown = openWindow("ui://CommonUI/NormalRewardUI");
    ASSERT_NE(shown, nullptr) << "its items shown";
    tap(shown->GetChild("mask"));
    app->advance(1);
    EXPECT_EQ(part("ticketMc/num")->text(), "5") << "the counters follow once it has gone";

    tap(part("promoteGiftBtn"));
    ASSERT_NE(openWindow("ui://Gashapon/GashaponGift"), nullptr);
    tap(childAt(openWindow("ui://Gashapon/GashaponGift"), "ui/buyBtn"));
    app->advance(3);
    EXPECT_FALSE(part("promoteGiftBtn")->visible());
    // The time of purchase must be stored as well as held in memory, as it decides whether the
    // pack is offered after a restart.
    EXPECT_EQ(app->prefs().GetInt("lastPromoteBuyTime", 0), vo().lastPromoteBuyTime);
    // The 5 tickets of the daily pack plus 30 from this one.
    EXPECT_EQ(value(ItemType::GashaponTicket), 35);

    engine::Clocks::SetUtcNow(engine::DateTime(2026, 1, 12, 0, 0, 5, engine::DateTimeKind::Utc));  // Monday
    // Slightly over a second, enough for the next check of the buttons to see the new date without
    // reopening the window.
    app->advance(1.1);
    EXPECT_TRUE(part("dailyGiftBtn")->visible()) << "a new day";
    EXPECT_TRUE(part("promoteGiftBtn")->visible()) << "a new week";
}

TEST_F(CapsuleMachine, ThePacksFollowTheLocalDayAndTheWeekStartingOnMonday) {
    using engine::DateTime;
    // What counts is the calendar border and not the time elapsed: from Sunday 22:00 to Monday
    // 00:00 only two hours pass yet both packs return, while Monday to the following Sunday is
    // almost seven days and brings back only the daily one.
    struct Case {
        const char* name;
        DateTime bought, now;
        bool daily, weekly;
    } cases[] = {
        {"same day", DateTime(2026, 1, 7, 8, 0, 0), DateTime(2026, 1, 7, 23, 59, 59), false, false},
        {"23:59 then midnight", DateTime(2026, 1, 7, 23, 59, 0), DateTime(2026, 1, 8, 0, 0, 0), true, false},
        {"Monday then Sunday", DateTime(2026, 1, 5, 0, 0, 0), DateTime(2026, 1, 11, 23, 59, 0), true, false},
        {"Sunday then Monday", DateTime(2026, 1, 11, 22, 0, 0), DateTime(2026, 1, 12, 0, 0, 0), true, true},
    };
    // Builds the stored form of a local time, the stamp of its day's start plus the seconds since
    // then; 23:59:00 adds 86340.
    auto stamp = [](DateTime t) { return static_cast<int>(TimeUtils::GetTimeStampDayStart(t) + t.TimeOfDay().TotalSeconds()); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vo().lastDailyBuyTime = vo().lastPromoteBuyTime = stamp(c.bought);
        EXPECT_EQ(vo().CanShowDailyGift(c.now), c.daily);
        EXPECT_EQ(vo().CanShowPromote(c.now), c.weekly);
    }
    // A stored time of 0 stands for no purchase, so both packs must be on offer.
    vo().lastDailyBuyTime = vo().lastPromoteBuyTime = 0;
    EXPECT_TRUE(vo().CanShowDailyGift(DateTime(2026, 1, 7, 8, 0, 0)) && vo().CanShowPromote(DateTime(2026, 1, 7, 8, 0, 0)))
        << "never bought";
}

// The exchange and the prize list open over the machine: none of the machine's texts and buttons shows
// past their page, where it would lie half cut on theirs.
TEST_F(CapsuleMachine, TheExchangeAndThePrizeListCoverTheMachineWindow) {
    openMachine();
    // The rectangles are measured in global coordinates while the machine is alone on screen, so
    // they can be compared with a background that belongs to another window.
    std::vector<engine::Rect> machineParts;
    for (const char* name : {"title", "closeBtn", "ticketMc", "dailyGiftBtn", "promoteGiftBtn"}) {
        GObject* o = part(name);
        ASSERT_NE(o, nullptr) << name;
        machineParts.push_back(o->LocalToGlobalRect({0, 0, o->width(), o->height()}));
    }
    for (const auto& [button, url] : {std::pair{"exchangeBtn", "ui://Gashapon/GashaponExchange"},
                                      std::pair{"noticeBtn", "ui://Gashapon/GashaponPack"}}) {
        SCOPED_TRACE(url);
        tap(part(button));
        engine::GComponent* page = openWindow(url);
        ASSERT_NE(page, nullptr);
        GObject* bg = childAt(page, "ui/bg");
        ASSERT_NE(bg, nullptr);
        const engine::Rect cover = bg->LocalToGlobalRect({0, 0, bg->width(), bg->height()});
        // Touching edges count as covered. Every part must lie wholly inside the background, since
        // even a partly covered one would show past the page.
        for (const engine::Rect& r : machineParts)
            EXPECT_TRUE(r.x >= cover.x && r.y >= cover.y && r.x + r.width <= cover.x + cover.width &&
                        r.y + r.height <= cover.y + cover.height)
                << r.x << "," << r.y << " " << r.width << "x" << r.height;
        tap(childAt(page, "ui/closeBtn"));
        app->runFrames(2);
        // The page must be gone before the next turn of the loop, which has to tap a button of the
        // machine beneath it.
        ASSERT_EQ(openWindow(url), nullptr);
    }
}

TEST_F(CapsuleMachine, ThePrizeListMarksTheFurnitureOwned) {
    openMachine();
    // Ownership is set before the list opens, so the cells are right from their first drawing and
    // need no refresh.
    Furniture::SetBuyed(kFirstFurniture, kFirstVariant);
    tap(part("noticeBtn"));
    engine::GComponent* pack = openWindow("ui://Gashapon/GashaponPack");
    ASSERT_NE(pack, nullptr);
    auto* list = childAt(pack, "ui/list")->asList();
    int furniture = 0;
    // The list shows only the furniture among the machine's prizes, so its length is compared with
    // that count and not with the whole list.
    for (const auto& p : *vo().curRewardInfos) furniture += p.gashaType == GashaponRewardType::Furniture;
    ASSERT_EQ(list->numItems(), furniture);
    EXPECT_EQ(page(list->GetChildAt(0), "have"), 1);
    EXPECT_EQ(page(list->GetChildAt(1), "have"), 0);
    // The picture's name joins the furniture id and the variant number, here 1_Task_1_4 and 1.
    EXPECT_EQ(childAt(list->GetChildAt(0), "icon")->asLoader()->url(), "furniture_1_Task_1_4_1");
    tap(childAt(pack, "ui/closeBtn"));
    app->runFrames(2);
    EXPECT_EQ(openWindow("ui://Gashapon/GashaponPack"), nullptr);
}

}  // namespace
