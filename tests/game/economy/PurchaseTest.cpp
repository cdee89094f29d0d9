/*
 * Drives real-money purchases through a scripted pay service: a test presses a pay button, lets
 * time pass until the result arrives, then compares the balances, the saved preferences and the
 * orders, charges and events the service recorded. The first cases cover what is ordered and what
 * a paid or redeemed product grants. The later ones repeat, delay or lose the result, or kill the
 * process, and expect the pack to be granted no more than once. Unfinished orders are replayed a
 * second after a start, so the moment of a payment relative to that replay matters.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/StorageController.h"
#include "game/board/ItemsController.h"
#include "game/core/CSVLoader.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/core/InitData.h"
#include "game/core/shopCustomGiftCSV.h"
#include "game/economy/CheatButton.h"
#include "game/economy/Currency.h"
#include "game/economy/IAPController.h"
#include "game/economy/IAPOrders.h"
#include "game/economy/Product.h"
#include "game/liveops/EventController.h"
#include "game/offers/BlackFriday.h"
#include "game/offers/OfferBase.h"
#include "game/offers/OffersController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/SDKManager.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"

using engine::PublisherSdkStandIn;

namespace {

// Fetched anew at each call because the scripts and records belong to one run. After a restart a
// script has to be set again, and the charges start from none.
PublisherSdkStandIn& sdk() {
    return PublisherSdkStandIn::current();
}
int gems() {
    return Currency::GetValue(ItemType::Gem);
}

// Gem pack 1: 60 gems, 78 with the first-purchase bonus.
constexpr int kPack1 = 78;

// An offer that counts what it was sold for.
class CountingOffer : public OfferBase {
public:
    // The id is what ties the offer to a product row, so it must match the name the row sells.
    explicit CountingOffer(std::string offerId) { id = std::move(offerId); }
    std::optional<int> SaleValue() const override { return std::nullopt; }
    // Records the two flags and grants nothing, so a test can tell a direct sale (true, false)
    // from a restored one (true, true).
    void buy(bool isPurchase, bool isGetLost) override { sales.push_back({isPurchase, isGetLost}); }
    std::vector<std::pair<bool, bool>> sales;
};

class PurchaseGame : public testing_support::GameFixture {
protected:
    engine::Prefs& prefs() { return app->prefs(); }
    // Boots and waits out the replay of unfinished orders that runs a second after the start, which
    // would otherwise take the payments of the first second as unfinished ones.
    void play() {
        boot();
        app->advance(1.5);
    }
    // A pay button of that product on the main canvas, as a view would set it up.
    CheatButton* payButton(const std::string& productID, const std::string& name = "PayButton") {
        // Each call puts a new object on the canvas. Its name matters as well as the product id: a
        // button called WeekButton orders "week" whatever id it was given.
        auto* go = engine::GameObject::Create(name, UIController::instance()->canvasUI->gameObject());
        go->AddComponent<engine::Button>();
        auto* b = go->AddComponent<CheatButton>();
        b->productID = productID;
        app->runFrames(1);
        return b;
    }
    // The wait has to outlast the pay service's answer, since the grant comes with the result and
    // not with the tap.
    void buy(const std::string& productID, double wait = 2) {
        payButton(productID)->pay();
        app->advance(wait);
    }
    // Counts over the current run only; the comparison adds 1 for a match and 0 otherwise.
    static int sent(const std::string& name) {
        int n = 0;
        for (const auto& e : sdk().events) n += e.name == name;
        return n;
    }
    static int granted(const std::string& id) {
        int n = 0;
        for (const auto& g : IAPController::grants()) n += g.id == id;
        return n;
    }
};

// Gem packs go out as gift type 2 with the token "gem", gift packs as type 1 with an empty token.
// The price is in fen, so 600 stands for 6 yuan.
TEST_F(PurchaseGame, TheOrderCarriesTheRowsPayIdPriceInFenAndKind) {
    play();
    struct Case {
        const char* product;
        int payId, price;
        const char* giftType;
        const char* tokenType;
    } cases[] = {
        {"gems_1", 1, 600, "2", "gem"},
        {"gems_5", 5, 32800, "2", "gem"},
        {"custom_weekend", 1010, 1800, "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        // Emptied for each case so that the size check proves one tap places exactly one order.
        sdk().orders.clear();
        payButton(c.product)->pay();
        ASSERT_EQ(sdk().orders.size(), 1u);
        const auto& o = sdk().orders.back();
        EXPECT_EQ(o.payId, c.payId);
        EXPECT_EQ(o.price, c.price);
        EXPECT_EQ(o.giftId, std::to_string(c.payId));
        EXPECT_EQ(o.giftType, c.giftType);
        EXPECT_EQ(o.giftCount, 1);
        EXPECT_EQ(o.level, "1");
        EXPECT_EQ(o.tokenType, c.tokenType);
        EXPECT_EQ(o.userData, "");
    }
    sdk().orders.clear();
    // The lookup fails before anything is sent, and the log names the id that was not found.
    payButton("no_such_product")->pay();
    EXPECT_TRUE(sdk().orders.empty()) << "an unknown product orders nothing";
    EXPECT_TRUE(engine::Log::Contains("no_such_product", engine::LogLevel::Error));
}

// A paid grant does more than add gems: it marks the first purchase, stores the pack's slot (0
// here), raises the offer rate by 5, sends one charge and one shop event, and closes the order.
TEST_F(PurchaseGame, APaidGemPackAddsItsGemsShowsThemAndKeepsTheBooks) {
    play();
    const int before = gems();
    buy("gems_1");
    EXPECT_EQ(gems(), before + kPack1);
    EXPECT_TRUE(UIController::popups().find("RewardPopup")->gameObject()->activeSelf());
    EXPECT_EQ(prefs().GetInt("FIRST_PURCHASE", 0), 1);
    EXPECT_EQ(prefs().GetInt("MAX_BOUGHT_GEMS_SLOT", -1), 0);
    EXPECT_EQ(OffersController::offerRate(), 5);
    ASSERT_EQ(sdk().charges.size(), 1u);
    EXPECT_EQ(sent("self_shop"), 1);
    EXPECT_EQ(sdk().events.back().params, (SDKManager::Dic{{"gems", "gems_1"}}));
    EXPECT_TRUE(IAPOrders::pending().empty());
}

TEST_F(PurchaseGame, ARedeemedGemPackAddsTheGemsButKeepsNoBooks) {
    play();
    const int before = gems();
    // Called directly with both flags false, the way a redeemed pack is granted. The gems and the
    // popup come as usual, but the slot stays at -1 and the rate at 0, so later bonuses and offers
    // are not affected.
    IAPController::instance()->OnOnPurchaseByID("gems_3", false, false);
    EXPECT_EQ(gems(), before + 936);  // 720 + 30 %
    EXPECT_TRUE(UIController::popups().find("RewardPopup")->gameObject()->activeSelf());
    EXPECT_FALSE(prefs().HasKey("FIRST_PURCHASE"));
    EXPECT_EQ(IAPController::maxBoughtGemsSlot(), -1);
    EXPECT_EQ(OffersController::offerRate(), 0);
    EXPECT_EQ(sent("self_shop"), 0);
}

TEST_F(PurchaseGame, PacksAboveTheHighestBoughtSlotOfferThirtyPercentMore) {
    play();
    auto* config = IAPController::instance()->_config;
    ASSERT_TRUE(config && config->_products.size() == 6u);
    // Read afresh at each call, because the amount depends on the highest slot bought so far.
    const auto types = [&] {
        std::vector<AmountType> out;
        for (const Product& p : config->_products) out.push_back(p.Amount().Type());
        return out;
    };
    using A = AmountType;
    // With nothing bought the highest slot is -1, so all six packs lie above it.
    EXPECT_EQ(types(), (std::vector<A>(6, A::FirstPurchase)));
    int slotEvents = 0;
    auto sub = IAPController::MaxBoughtGemsSlotChanged().Subscribe([&] { ++slotEvents; });
    // This pack has slot 2, so slots 0 to 2 lose the bonus and slots 3 to 5 keep it.
    buy("gems_3");
    EXPECT_EQ(types(), (std::vector<A>{A::Original, A::Original, A::Original, A::FirstPurchase, A::FirstPurchase,
                                       A::FirstPurchase}));
    const int rate = OffersController::offerRate();
    const int before = gems();
    // Buying a lower pack adds its plain 330 gems and raises the rate by 10, but the stored slot
    // neither falls nor announces a change.
    buy("gems_2");
    EXPECT_EQ(gems(), before + 330) << "slot 1 is below the bought slot 2";
    EXPECT_EQ(prefs().GetInt("MAX_BOUGHT_GEMS_SLOT", -1), 2);
    EXPECT_EQ(OffersController::offerRate(), rate + 10);
    EXPECT_EQ(slotEvents, 1);
}

TEST_F(PurchaseGame, DuringTheSaleAPackShowsWhicheverBonusGivesMoreTheFirstPurchaseOnATie) {
    start();
    engine::Clocks::SetZoneOffsetSeconds(0);
    engine::Clocks::SetUtcNow(engine::DateTime(2021, 11, 23, 10, 0, 0, engine::DateTimeKind::Utc));
    ASSERT_TRUE(runUntilScene("0_Main"));
    ASSERT_TRUE(BlackFriday::Instance().IsActive());
    // Built by hand, so the expected numbers do not depend on the config. Each sale entry is a
    // range of offer rates with its bonus percentage.
    Product p;
    p._slotIndex = 3;
    p._amount = 100;
    p._blackFriday = {{{0, 49}, 25}, {{50, 1000}, 60}};
    struct Case {
        int rate;
        int maxSlot;
        AmountType type;
        int current;
    } cases[] = {
        {10, -1, AmountType::FirstPurchase, 130},  // 30 beats 25
        {60, -1, AmountType::BlackFriday, 160},
        {10, 3, AmountType::BlackFriday, 125},  // no first-purchase bonus left
        {2000, 3, AmountType::Original, 100},   // no range holds the rate
    };
    // The rate picks the sale range and the highest slot decides on the first-purchase bonus. A
    // rate of 10 falls in 0 to 49 and gives 25, which loses to 30. With the highest slot at 3,
    // slot 3 is no longer above it, and the 25 wins.
    for (const Case& c : cases) {
        OffersController::offerRate(c.rate);
        IAPController::maxBoughtGemsSlot(c.maxSlot);
        EXPECT_EQ(p.Amount().Type(), c.type) << c.rate;
        EXPECT_EQ(p.Amount().Current(), c.current) << c.rate;
    }
    // Both candidates now give 130 gems, so only the order in which they are compared decides.
    p._blackFriday = {{{0, 49}, 30}};
    OffersController::offerRate(0);
    IAPController::maxBoughtGemsSlot(-1);
    EXPECT_EQ(p.Amount().Type(), AmountType::FirstPurchase) << "equal gems: the earlier candidate";
}

// The limit is inclusive: exactly 7.0 days counts, 6.9 does not.
TEST_F(PurchaseGame, TheFirstPaidGrantSevenDaysAfterInstallIsMarked) {
    struct Case {
        double days;
        bool marked;
    } cases[] = {{7.0, true}, {6.9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        // The run is stopped before its save is deleted, and the new save gives each case its own
        // install date.
        stop();
        std::filesystem::remove(savePath);
        play();
        const engine::DateTime installed = AnalyticsController::installDate();
        // The install date is in local time. Its ticks are relabelled as UTC and the zone offset
        // is taken off, so the clock lands exactly the wanted number of days later.
        engine::Clocks::SetUtcNow(engine::DateTime(installed.AddDays(c.days).Ticks(), engine::DateTimeKind::Utc)
                                      .AddSeconds(-engine::Clocks::zoneOffsetSeconds()));
        buy("gems_1");
        EXPECT_EQ(IAPController::firstPurchaseAfter7Days(), c.marked);
        // In the 6.9 case this second purchase comes well past seven days and still must not set
        // the mark, as the first grant has settled it.
        engine::Clocks::SetUtcNow(engine::Clocks::UtcNow().AddDays(30));
        buy("gems_1");
        EXPECT_EQ(prefs().GetInt("FIRST_PURCHASE_AFTER_7DAYS", 0), c.marked ? 1 : 0) << "only the first grant counts";
    }
}

TEST_F(PurchaseGame, APaidOfferGrantsTheOfferThatWasBoughtEvenIfAnotherShowsByThen) {
    play();
    CountingOffer starter("Offer_Starter"), garden("Offer_Garden");
    OffersController::offers() = {&starter, &garden};
    OfferBase::instance(&starter);
    // The answer is held back for five seconds, which leaves time to switch the offer below.
    sdk().payResults[201] = {1, 5, 1, true};
    payButton("offer1")->pay();
    ASSERT_EQ(sdk().orders.back().payId, 201);
    OfferBase::instance(&garden);  // the offer changed before the answer came
    app->advance(6);
    // The order's own row decides which offer is granted, not the one on show when the result
    // arrives.
    EXPECT_EQ(starter.sales, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_TRUE(garden.sales.empty());
    EXPECT_EQ(sdk().events.back().params, (SDKManager::Dic{{"offer", "Offer_Starter"}}));

    // restored: the offer of the row, marked as restored
    stop();
    start();
    ASSERT_TRUE(runUntilScene("0_Main"));
    // The list is set once the scene is up and before the replay looks for the offer of the
    // reported row.
    OffersController::offers() = {&starter, &garden};
    sdk().addUnfinishedOrder(204, "T-garden");
    app->advance(2);
    EXPECT_EQ(garden.sales, (std::vector<std::pair<bool, bool>>{{true, true}}));
    // The offers are local objects, so the shared list and the current offer must let go of them
    // before the test returns.
    OffersController::offers().clear();
    OfferBase::instance(nullptr);
}

TEST_F(PurchaseGame, ButtonsNamedForThePassesAndTheSecondEventOrderTheirOwnRows) {
    play();
    // With the second event current, the tap swaps the id for the one ending in _event2, and the
    // order takes that row's pay id.
    EventController::setCurrentEventId(2);
    const int before = Currency::GetValue(ItemType::EventEnergy);
    CheatButton* b = payButton("eventshop_custom1");
    b->pay();
    EXPECT_EQ(b->productID, "eventshop_custom1_event2");
    EXPECT_EQ(sdk().orders.back().payId, 1002);
    app->advance(2);
    EXPECT_EQ(granted("eventshop_custom1_event2"), 1);
    EXPECT_EQ(Currency::GetValue(ItemType::EventEnergy), before + 120);

    // The name wins over the given id. The resulting "week" is not in the product table, so the
    // tap ends without an order.
    CheatButton* week = payButton("whatever", "WeekButton");
    sdk().orders.clear();
    week->pay();
    EXPECT_EQ(week->productID, "week");
    EXPECT_TRUE(sdk().orders.empty()) << "no row named week in this game's table";
}

TEST_F(PurchaseGame, ACheatBuildGrantsAtTheTapWithNoOrder) {
    play();
    InitData::SetCheat(true);
    const int before = gems();
    payButton("gems_1")->pay();
    // No time passes between the tap and this check, so the grant must happen inside the tap
    // itself.
    EXPECT_EQ(gems(), before + kPack1);
    EXPECT_TRUE(sdk().orders.empty());
    EXPECT_TRUE(sdk().charges.empty());
    // The flag is static and would otherwise carry over into the tests that follow.
    InitData::SetCheat(false);
}

TEST_F(PurchaseGame, AGiftPackFliesItsItemsInAndAddsItsCurrenciesAndInfiniteTime) {
    play();
    const int before = gems();
    std::vector<std::string> bus;
    // The returned handle is kept in a variable so that the listener lives until the end of the
    // test.
    auto inf = EventManager::GetInstance().AddEventListener(
        CustomEventType::INFINITE, Event_CallBack([&](const std::any&) { bus.push_back("INFINITE"); }));
    auto paid = EventManager::GetInstance().AddEventListener(
        CustomEventType::PAY_CUSTOM_GIFT, Event_CallBack([&](const std::any& a) {
            // The pointer form of any_cast gives null for another type, so a wrong payload shows
            // up as "?" instead of throwing.
            const auto* row = std::any_cast<ZQ::Scripts::module::CSV::shopCustomGiftCSV>(&a);
            bus.push_back(row ? row->ID : "?");
        }));
    // The wait is kept short because infinite time counts down. Three units give 900 seconds, 300
    // each, and a longer wait would read less.
    buy("custom_weekend", 1.1);  // Gem_1:120;InfiniteEnergy_1:3;Toolbox_2:1;Accelerator_1:2
    EXPECT_EQ(gems(), before + 120);
    EXPECT_EQ(Currency::infiniteEnergyLeft(ItemType::Energy), 900);
    EXPECT_EQ(bus, (std::vector<std::string>{"INFINITE", "custom_weekend"}));
    // Currencies are added with the grant, but board items reach the storage only after their
    // flight. A count of 2 becomes two separate entries.
    app->advance(3);
    EXPECT_EQ(StorageController::itemsIds(),
              (std::vector<std::string>{"Toolbox_2", "Accelerator_1", "Accelerator_1"}));
    EXPECT_EQ(gems(), before + 120) << "the gem that flew was for show";
}

TEST_F(PurchaseGame, ARedeemedGiftPackGrantsWithoutTellingTheCapsuleMachine) {
    play();
    int paidGifts = 0;
    auto paid = EventManager::GetInstance().AddEventListener(
        CustomEventType::PAY_CUSTOM_GIFT, Event_CallBack([&](const std::any&) { ++paidGifts; }));
    const int coins = Currency::GetValue(ItemType::Coin);
    // Both flags are false, as for a redeemed pack: the rewards are added within the call, while
    // the gift event and the first-purchase mark are left out.
    IAPController::instance()->OnOnPurchaseByPayID(1100, false, false);  // Gem_1:50;Coin_1:1000;Energy_1:100
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), coins + 1000);
    EXPECT_EQ(paidGifts, 0);
    EXPECT_FALSE(prefs().HasKey("FIRST_PURCHASE"));
}

// Guards the data tables against each other, so a new gift row needs a product row with the same
// pay id and rewards that name existing items.
TEST_F(PurchaseGame, EveryGiftPackRewardIsACatalogItemAndEveryPackHasItsProductRow) {
    boot();
    auto gifts = CSVLoader::GetCSV<ZQ::Scripts::module::CSV::shopCustomGiftCSV>();
    auto products = CSVLoader::GetCSV<IAPController::Row>();
    ASSERT_TRUE(gifts && products);
    for (const auto& [key, gift] : *gifts) {
        SCOPED_TRACE(gift->ID);
        EXPECT_TRUE(products->findFirst([&](const IAPController::Row& r) { return r.payID == gift->payID; }));
        const auto rewards = IAPController::SplitRewards(gift->rewards);
        // Entries that cannot be read are left out by the split, so an empty result means the text
        // held no usable reward.
        EXPECT_FALSE(rewards.empty());
        for (const auto& [id, count] : rewards) EXPECT_NE(ItemsController::GetItemByID(id), nullptr) << id;
    }
}

TEST(SplitRewardsTest, EntriesInTheirOrderAndThoseWithoutACountLeftOut) {
    using V = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(IAPController::SplitRewards("Gem_1:120;Toolbox_2:1"), (V{{"Gem_1", 120}, {"Toolbox_2", 1}}));
    // Only the third entry survives: the first has no count, the second has one that is not a
    // number, and the closing semicolon leaves an empty piece.
    EXPECT_EQ(IAPController::SplitRewards("Coin_1;Gem_1:x;Energy_1:5;"), (V{{"Energy_1", 5}}));
    EXPECT_EQ(IAPController::SplitRewards(""), V{});
}

// ---- exactly once -------------------------------------------------------------------------------------

enum class Pay { Paid, Failed, Cancelled, UnknownStatus, Twice, LateAfterRestart, LateAfterReplay, ReplayedTwice };
// One way a payment can go. The name becomes part of the test's name, and grants tells whether the
// pack is expected in the end.
struct PayCase {
    const char* name;
    Pay pay;
    bool grants;
};

// The parameter interface is mixed in separately because PurchaseGame already brings the
// googletest base class.
class ExactlyOnce : public PurchaseGame, public testing::WithParamInterface<PayCase> {};

TEST_P(ExactlyOnce, EachPaymentGrantsOnceOrNeverAndTheSaveAgrees) {
    const PayCase& c = GetParam();
    boot();
    const int before = gems();
    PublisherSdkStandIn::PayScript script;
    // An unchanged script is one paid result. Status 0 is a failure and -1 a cancellation, and
    // both close the order; 7 is not a known status and leaves it open. An undelivered result
    // reaches the game only through a later replay.
    switch (c.pay) {
        case Pay::Failed: script.status = 0; break;
        case Pay::Cancelled: script.status = -1; break;
        case Pay::UnknownStatus: script.status = 7; break;
        case Pay::Twice: script.times = 2; break;
        case Pay::LateAfterRestart:
        case Pay::ReplayedTwice: script.delivered = false; break;
        case Pay::LateAfterReplay: script.seconds = 30; break;
        case Pay::Paid: break;
    }
    sdk().payResults[1] = script;
    // Here the button is pressed without waiting, so the replay grants the payment first and the
    // result after 30 seconds finds it already done.
    if (c.pay == Pay::LateAfterReplay) {
        // a payment the pay service already lists when the replay of the start runs
        stop();
        start();
        ASSERT_TRUE(runUntilScene("0_Main"));
        // Set again because the restart brought a new pay service without the script.
        sdk().payResults[1] = script;
    } else {
        app->advance(1.5);
    }
    payButton("gems_1")->pay();
    // The trade id is how a payment is recognised after a restart, so the replays below must
    // report this very one.
    const std::string trade = sdk().orders.back().tradeId;
    // Longer than the latest scripted answer, which comes after 30 seconds.
    app->advance(40);
    if (c.pay == Pay::LateAfterRestart || c.pay == Pay::ReplayedTwice) {
        // Each pass is a new run in which the same trade is still listed. For ReplayedTwice the
        // second pass must add nothing.
        for (int run = 0; run < (c.pay == Pay::ReplayedTwice ? 2 : 1); ++run) {
            stop();
            start();
            ASSERT_TRUE(runUntilScene("0_Main"));
            sdk().addUnfinishedOrder(1, trade);
            app->advance(2);
        }
    }
    const int expected = before + (c.grants ? kPack1 : 0);
    EXPECT_EQ(gems(), expected);
    // Only charges of the latest run are counted. ReplayedTwice was granted in the run before, so
    // its last run shows 0.
    EXPECT_EQ(static_cast<int>(sdk().charges.size()), c.grants && c.pay != Pay::ReplayedTwice ? 1 : 0);
    const bool stillOpen = c.pay == Pay::UnknownStatus;
    EXPECT_EQ(IAPOrders::pending().size(), stillOpen ? 1u : 0u);

    // One more start proves that the balance, the first-purchase mark and an order still open were
    // all saved.
    restart();
    EXPECT_EQ(gems(), expected) << "the save agrees";
    EXPECT_EQ(prefs().GetInt("FIRST_PURCHASE", 0), c.grants ? 1 : 0);
    EXPECT_EQ(IAPOrders::pending().size(), stillOpen ? 1u : 0u);
}

// The last argument turns the case names into test names; googletest needs them to be unique.
INSTANTIATE_TEST_SUITE_P(PayService, ExactlyOnce,
                         testing::Values(PayCase{"Paid", Pay::Paid, true}, PayCase{"Failed", Pay::Failed, false},
                                         PayCase{"Cancelled", Pay::Cancelled, false},
                                         PayCase{"UnknownStatus", Pay::UnknownStatus, false},
                                         PayCase{"ResultTwice", Pay::Twice, true},
                                         PayCase{"LateAfterRestart", Pay::LateAfterRestart, true},
                                         PayCase{"LateAfterReplay", Pay::LateAfterReplay, true},
                                         PayCase{"ReplayedTwice", Pay::ReplayedTwice, true}),
                         [](const testing::TestParamInfo<PayCase>& info) { return std::string(info.param.name); });

TEST_F(PurchaseGame, AResultForAnotherPayIdOrAnOrderNeverPlacedGrantsNothing) {
    play();
    const int before = gems();
    IAPController::OnPayResult(999, 1, 1, "T-stranger");  // no such order
    const int order = IAPOrders::open(1, "gems_1");
    // A result whose pay id differs from the order's is refused without closing the order, which
    // is why the right result below still grants.
    IAPController::OnPayResult(order, 1, 2, "T-other");  // the order was for pay id 1
    EXPECT_EQ(gems(), before);
    IAPController::OnPayResult(order, 1, 1, "T-right");
    EXPECT_EQ(gems(), before + kPack1);
}

// The game killed at a random frame after its order, in a child process, some of them inside the grant
// before the frame's save: the next start, with the payment still listed as unfinished, ends with the
// pack granted once.
TEST_F(PurchaseGame, AGameKilledBetweenTheResultAndTheGrantGrantsOnceAtTheNextStart) {
    play();
    const int before = gems();
    // No game runs in the parent while it forks, so parent and child do not share an open save.
    stop();
    // The seed is fixed so that a failing frame number comes up again when the test is repeated.
    std::mt19937 random(20);
    std::vector<int> killAt;  // frames after the order; -1: inside the grant
    for (int i = 0; i < 6; ++i) killAt.push_back(std::uniform_int_distribution<int>(0, 90)(random));
    killAt.push_back(-1);
    const std::string original = savePath;
    for (std::size_t i = 0; i < killAt.size(); ++i) {
        SCOPED_TRACE("killed at frame " + std::to_string(killAt[i]));
        // Each round works on its own copy of the same starting save. The path is changed before
        // the fork, so the child and the parent's later run open the same file.
        savePath = dir.file("save" + std::to_string(i) + ".db");
        std::filesystem::copy_file(original, savePath);
        // The child's memory is lost with it, so the trade id has to come back through a pipe.
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child uses no assertions and ends by SIGKILL or _exit, so it never returns into the
        // test runner.
        if (child == 0) {
            close(pipeFd[0]);
            start();
            runUntilScene("0_Main");
            app->advance(1.5);
            engine::Subscription kill;
            // The listener runs while the gems are being added, so the kill falls inside the grant
            // and before that frame is saved.
            if (killAt[i] < 0)
                kill = Currency::Added().Subscribe([](ItemType, int, const std::string&, bool) { raise(SIGKILL); });
            payButton("gems_1")->pay();
            const std::string trade = sdk().orders.back().tradeId + "\n";
            // Sent before any further frame runs, so the parent has the id however early the kill
            // comes. An exit with code 3 fails the signal check below.
            if (write(pipeFd[1], trade.data(), trade.size()) < 0) _exit(3);
            // For -1 the loop has no end of its own; the listener stops the process.
            for (int f = 0; killAt[i] < 0 || f < killAt[i]; ++f) app->runFrames(1);
            // SIGKILL cannot be caught, so no destructor or exit handler gets to save anything.
            raise(SIGKILL);
            _exit(2);
        }
        // Without this the read would wait forever if the child died before writing, since the
        // parent itself would hold the write end open.
        close(pipeFd[1]);
        char buf[128] = {};
        const ssize_t n = read(pipeFd[0], buf, sizeof buf - 1);
        close(pipeFd[0]);
        int status = 0;
        // The child must be gone before the parent opens the same save.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ASSERT_GT(n, 1);
        // Drops the newline the child added; the check above made sure something stands before it.
        const std::string trade(buf, static_cast<std::size_t>(n - 1));

        start();
        ASSERT_TRUE(runUntilScene("0_Main"));
        sdk().addUnfinishedOrder(1, trade);  // the pay service still holds it
        app->advance(2);
        // If the kill came before the grant was saved, the replay supplies it; if it came after,
        // the replay adds nothing. The balance is the same both ways.
        EXPECT_EQ(gems(), before + kPack1);
        restart();
        EXPECT_EQ(gems(), before + kPack1);
        // The run must end before the next round switches to another save.
        stop();
    }
}

}  // namespace
