/*
 * Checks the Currency store from its starting values to its spend totals: what it saves, whom it
 * tells about a change and in which order. One fixture uses a bare App with a hand-made global
 * table; the other boots the game to its main scene on a controlled save and usually a fixed
 * clock. A Recorder collects the immediate notifications in a single list, so their order can be
 * compared. Analytics leave with the next frame, so tests run a frame before reading them and
 * clear the sink beforehand to drop what start-up sent.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/AttributionSink.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/Item.h"
#include "game/core/CSVLoader.h"
#include "game/core/CurrencyModifyInfo.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPass.h"
#include "game/offers/GoldenPassController.h"
#include "game/services/AnalyticsController.h"
#include "tests/support/GameFixture.h"

using engine::AnalyticsSinkStandIn;
using engine::App;
using engine::AttributionSinkStandIn;
using engine::DateTime;
using engine::PublisherSdkStandIn;
using ZQ::Scripts::module::CSV::GlobalCSV;

namespace {

std::string name(ItemType t) {
    return ItemTypeNames::ToString(t);
}

// Everything a currency change reaches, in the order it reaches it. Analytics arrive a frame later and
// are read from the analytics service.
struct Recorder {
    // One list shared by the handlers below, which makes the order between different channels
    // visible. It is declared before the subscriptions, so it is built before them and destroyed
    // after them.
    std::vector<std::string> lines;
    // Kept whole beside the short line in the list, so that a test can also check the parameters.
    std::vector<PublisherSdkStandIn::StatEvent> stats;
    // Must stay above bus, which passes it on: members are initialised in the order they are
    // declared. The lambdas here capture this, so a Recorder has to stay where it was built and
    // must not be copied or moved.
    Event_CallBack onModify{[this](const std::any& d) {
        auto& info = std::any_cast<const CurrencyModifyInfo&>(d);
        lines.push_back("modify " + name(info.Type) + " " + std::to_string(info.OldValue) + ">" +
                        std::to_string(info.NewValue));
    }};
    engine::Subscription bus =
        EventManager::GetInstance().AddEventListener(CustomEventType::CURRENCY_MODIFY, onModify);
    engine::Subscription added = Currency::Added().Subscribe([this](ItemType t, int c, const std::string& src,
                                                                    bool p) {
        lines.push_back("added " + name(t) + " " + std::to_string(c) + " " + src + (p ? " purchased" : ""));
    });
    engine::Subscription spent =
        Currency::Spent().Subscribe([this](ItemType t, int c, const std::string& src, const Item* item) {
            lines.push_back("spent " + name(t) + " " + std::to_string(c) + " " + src +
                            (item ? " " + item->id : ""));
        });
    Recorder() {
        PublisherSdkStandIn::current().onEvent = [this](const PublisherSdkStandIn::StatEvent& e) {
            if (e.name != "pay_token_change") return;  // the currency's own statistics only
            lines.push_back("stat " + e.name);
            stats.push_back(e);
        };
        engine::AudioDevice::current().onPlay = [this](const engine::AudioDevice::Played& p) {
            lines.push_back("sound " + p.clip);
        };
    }
    // Both hooks sit in shared services and capture this, so they have to be cleared before the
    // Recorder goes; the next sound or statistic would otherwise call into a destroyed object.
    ~Recorder() {
        PublisherSdkStandIn::current().onEvent = nullptr;
        engine::AudioDevice::current().onPlay = nullptr;
    }
};

// Names in the order they were sent, so comparing the whole list also proves that nothing extra
// went out since the last clear.
std::vector<std::string> analyticsNames() {
    std::vector<std::string> out;
    for (auto& e : AnalyticsSinkStandIn::current().events) out.push_back(e.name);
    return out;
}

// ---- starting values --------------------------------------------------------------------------------

// A run without the start-up scenes, given the global table it would have loaded.
class StartingValues : public ::testing::Test {
protected:
    // Held by pointer so that a test can throw the App away and start another between its cases.
    std::unique_ptr<App> app = std::make_unique<App>(testing_support::quietOptions());

    // Three set-ups come out of two arguments: no string installs no table at all, withRow3 false
    // installs a table that lacks the row, and otherwise row 3 holds the string. Row 2 is put in
    // whenever there is a table, so even the one without row 3 is not empty.
    void globalTable(std::optional<std::string> row3, bool withRow3 = true) {
        if (!row3) return;
        CsvTable<GlobalCSV> table;
        auto row = std::make_shared<GlobalCSV>();
        row->Id = 3;
        row->Value = *row3;
        if (withRow3) table.set("3", row);
        table.set("2", std::make_shared<GlobalCSV>(GlobalCSV{2, "GoldenPassMaxLevel", "30", ""}));
        CsvDataCached_Higher::SetCsvFileDatas<GlobalCSV>(
            std::make_shared<const CsvTable<GlobalCSV>>(std::move(table)));
    }
};

TEST_F(StartingValues, ComeFromRowThreeAndABrokenPieceIsSkippedAlone) {
    // The fallback of 100 is for a table or row that is missing. Once row 3 is read, a type it
    // does not list starts at 0, as Energy does in the plain row. In the broken row each piece is
    // judged alone: the first Coin wins over Coin_7, Gem_x does not block the later Gem_50, gem_9
    // fails on its lower case, Energy without an amount gives 0, -20 is kept, and Exp_3_more reads
    // as 3.
    struct Case {
        const char* what;
        std::optional<std::string> row3;  // none: no global table at all
        bool withRow3;
        std::map<ItemType, int> expect;
        // Parts of messages that must be in the log at error level. An empty list demands that no
        // error mentions the global table.
        std::vector<std::string> errors;
    } cases[] = {
        {"no global table",
         {},
         true,
         {{ItemType::Coin, 100},
          {ItemType::Gem, 100},
          {ItemType::Energy, 100},
          {ItemType::EventEnergy, 100},
          {ItemType::Exp, 0}},
         {}},
        {"a plain row",
         "Coin_500;Gem_50",
         true,
         {{ItemType::Coin, 500}, {ItemType::Gem, 50}, {ItemType::Energy, 0}},
         {}},
        {"a table without row 3",
         "",
         false,
         {{ItemType::Coin, 100}, {ItemType::Gem, 100}, {ItemType::Energy, 100}, {ItemType::EventEnergy, 100}},
         {"no row \"3\""}},
        {"broken pieces",
         "Coin_500;Bogus_5;Gem_x;gem_9;Gem_50;Coin_7;Energy;;EventEnergy_-20;Exp_3_more",
         true,
         {{ItemType::Coin, 500},
          {ItemType::Gem, 50},
          {ItemType::Energy, 0},
          {ItemType::EventEnergy, -20},
          {ItemType::Exp, 3}},
         {"\"Bogus_5\" names no item type", "\"Gem_x\" has no whole amount", "\"gem_9\" names no item type",
          "Coin is listed twice"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The old App is destroyed first. Assigning the new one directly would build it while the
        // old one was still alive.
        app.reset();
        app = std::make_unique<App>(testing_support::quietOptions());
        // Both flags have to be stored before InitCurrency, which works out the energy cap.
        // Without them the cap is 100, as the next test shows, so the 225 below proves they were
        // taken into account.
        app->prefs().SetInt("VIP", 1);
        app->prefs().SetInt("GOLDEN_PASS", 1);
        globalTable(c.row3, c.withRow3);
        Currency::InitCurrency();
        for (auto& [type, value] : c.expect) EXPECT_EQ(Currency::GetValue(type), value) << name(type);
        for (auto& e : c.errors) EXPECT_TRUE(engine::Log::Contains(e, engine::LogLevel::Error)) << e;
        if (c.errors.empty()) {
            EXPECT_FALSE(engine::Log::Contains("global", engine::LogLevel::Error));
        }
        // the energy timer starts whatever the row held: the cap is set for VIP and the bought pass
        EXPECT_EQ(Currency::maxEnergy(), 225);
    }
}

TEST_F(StartingValues, CountOnlyWhereNothingIsStoredAndRegisterOncePerRun) {
    // The saved 7 must win over the 500 in the table. The gem value is saved as text on purpose,
    // to show what happens when a whole number cannot be read.
    app->prefs().SetInt("CURRENCY_Coin", 7);
    app->prefs().SetString("CURRENCY_Gem", "lots");
    globalTable("Coin_500;Gem_50;Energy_100");
    Currency::InitCurrency();
    // The second table differs so that a repeated registration would show: Energy would drop from
    // 100 to 5, and Gem, which it does not list, would start from 0 instead of 50.
    globalTable("Energy_5");
    Currency::InitCurrency();
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), 7);
    EXPECT_EQ(Currency::GetValue(ItemType::Energy), 100);
    EXPECT_EQ(Currency::maxEnergy(), 100);
    // a value stored in another form reads as the starting value and stays until the first change
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), 50);
    EXPECT_TRUE(
        engine::Log::Contains("CURRENCY_Gem is not stored as a whole number", engine::LogLevel::Error));
    EXPECT_EQ(app->prefs().GetString("CURRENCY_Gem", ""), "lots");
    // The first change starts from the fallback of 50, not from the text, and replaces the text
    // with the number 51.
    Currency::AddGem(1);
    EXPECT_EQ(app->prefs().GetInt("CURRENCY_Gem", 0), 51);
}

// ---- the store in the running game ------------------------------------------------------------------

class CurrencyGame : public testing_support::GameFixture {
protected:
    engine::Prefs& prefs() { return app->prefs(); }
    // Boots on the shipped tables (300 coins, 50 gems, 100 energy, 100 event energy) at a fixed local
    // time, which becomes the install date.
    void bootAt(DateTime localNow = DateTime(2024, 3, 5, 10, 0, 0)) {
        // The clock is set after start() and before the scenes run, because the install date is
        // taken during the boot. With a zone offset of 0, local time and UTC are the same, so
        // localNow can be given as UTC.
        start();
        engine::Clocks::SetZoneOffsetSeconds(0);
        engine::Clocks::SetUtcNow(localNow);
        ASSERT_TRUE(runUntilScene("0_Main"));
        // Lets the analytics queued during the boot go out, so that the clear below catches them
        // and a test sees its own events only.
        app->runFrames(1);
        AnalyticsSinkStandIn::current().events.clear();
    }
    const engine::AnalyticsEvent* analytics(const std::string& eventName) {
        return AnalyticsSinkStandIn::current().last(eventName);
    }
};

TEST_F(CurrencyGame, AddStoresThenTellsTheBusTheListenersTheStatisticsTheSpeakerAndAnalytics) {
    bootAt();
    Recorder r;
    // The last argument marks a purchase; listeners receive it as the flag that Recorder prints as
    // "purchased".
    Currency::AddCoin(25, "Claim", true);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"modify Coin 300>325", "added Coin 25 Claim purchased",
                                                 "stat pay_token_change", "sound coinsSound"}));
    EXPECT_EQ(prefs().GetInt("CURRENCY_Coin", 0), 325);
    // The amount before, the change and the amount after are sent together: 300, 25, 325. An add
    // has add_reduce 1, while the gem spend in the next test has 2.
    EXPECT_EQ(r.stats[0].params, (std::map<std::string, std::string>{{"appid", "10001"},
                                                                     {"pid", "20001"},
                                                                     {"level_id", "1"},
                                                                     {"token_type", "1"},
                                                                     {"before_token", "300"},
                                                                     {"change_token", "25"},
                                                                     {"after_token", "325"},
                                                                     {"add_reduce", "1"},
                                                                     {"reason", "2"},
                                                                     {"scene", "3"}}));
    EXPECT_TRUE(analyticsNames().empty());  // analytics go out with the next frame
    app->runFrames(1);
    ASSERT_EQ(analyticsNames(), (std::vector<std::string>{"CurrencyAdd"}));
    auto* add = analytics("CurrencyAdd");
    EXPECT_EQ(add->param("Currency")->asText(), "Coin");
    EXPECT_EQ(add->param("Src")->asText(), "Claim");
    EXPECT_EQ(add->count, 25.0f);

    // each type its own sound, or none; statistics only for coins, gems and energy
    r.lines.clear();
    Currency::AddGoldenStars(3, "Task");
    Currency::AddGashaponPiece(2);
    Currency::AddEnergy(500, "GoldenPass");  // no cap on grants
    // The stars bring neither statistic nor sound, the pieces a sound only, the energy both. The
    // space after "GashaponPiece 2" is there because no source was given and Recorder appends the
    // empty text. Energy goes from 100 to 600, well past its cap.
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "modify GoldenStar 0>3", "added GoldenStar 3 Task", "modify GashaponPiece 0>2",
                           "added GashaponPiece 2 ", "sound expSound", "modify Energy 100>600",
                           "added Energy 500 GoldenPass", "stat pay_token_change", "sound expSound"}));
}

TEST_F(CurrencyGame, SpendTakesTheAmountThenReportsItWithItsContext) {
    // Boots by hand instead of through bootAt, because the played time and the last task must be
    // in the save before the start-up scenes run.
    start();
    prefs().SetInt("TIME_PLAYED", 3725);
    prefs().SetString("LAST_COMPLETED_TASK", "1_Task_1_3");
    ASSERT_TRUE(runUntilScene("0_Main"));
    app->runFrames(1);
    AnalyticsSinkStandIn::current().events.clear();
    Recorder r;
    Item hammer;
    hammer.id = "Toolbox_5";

    // The item's id travels with the spend: it is added to the listener's line and becomes the
    // Purchase parameter in analytics.
    EXPECT_TRUE(Currency::SpendGem(10, "BuyItemInShop", &hammer));
    EXPECT_EQ(r.lines, (std::vector<std::string>{"modify Gem 50>40", "spent Gem 10 BuyItemInShop Toolbox_5",
                                                 "stat pay_token_change", "sound gemSound"}));
    EXPECT_EQ(r.stats[0].params.at("before_token"), "50");
    EXPECT_EQ(r.stats[0].params.at("after_token"), "40");
    EXPECT_EQ(r.stats[0].params.at("add_reduce"), "2");
    EXPECT_EQ(r.stats[0].params.at("reason"), "3");
    // This line is logged at error level although the spend succeeded, so its presence in a log
    // does not mean a failed payment.
    EXPECT_TRUE(engine::Log::Contains("扣除代币10", engine::LogLevel::Error));
    app->runFrames(1);
    EXPECT_EQ(analyticsNames(), (std::vector<std::string>{"CurrencySpend", "CurrencySpend1"}));
    auto* first = analytics("CurrencySpend1");
    // Collected in the order they are stored, so the comparison fixes the order of the parameters
    // as well as their names.
    std::vector<std::string> keys;
    for (auto& [k, v] : first->params) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"Purchase", "Currency", "Value", "LastCompletedTask",
                                              "TasksCount", "GameDay", "SessionsCount", "TimePlayed1min",
                                              "TimePlayed5min", "TimePlayed1h", "TimePlayed1d"}));
    EXPECT_EQ(first->param("Purchase")->asText(), "Toolbox_5");
    EXPECT_EQ(first->param("Value")->asInteger(), 10);
    EXPECT_EQ(first->param("LastCompletedTask")->asText(), "1_Task_1_3");
    EXPECT_EQ(first->param("GameDay")->asFloat(), 0.0);
    EXPECT_EQ(first->param("SessionsCount")->asInteger(), 1);
    // The counts are whole divisions of the 3725 stored seconds: by 60 gives 62, by 300 gives 12,
    // by 3600 gives 1 and by 86400 gives 0. The next full minute would need 3780 seconds, so a
    // short boot cannot change them.
    EXPECT_EQ(first->param("TimePlayed1min")->asInteger(), 62);
    EXPECT_EQ(first->param("TimePlayed5min")->asInteger(), 12);
    EXPECT_EQ(first->param("TimePlayed1h")->asInteger(), 1);
    EXPECT_EQ(first->param("TimePlayed1d")->asInteger(), 0);

    // without an item the source names the purchase; a payment marker is reported once and cleared;
    // event energy spent inside the event says so
    AnalyticsSinkStandIn::current().events.clear();
    // The number set here ends up in the event name SpendAfterPayment3. Only the first of the two
    // spends below reports it, since that spend sets the marker back to 0.
    AnalyticsController::setLasPaymentForCurrencySpend(3);
    EventController::instance()->activateEventVars();
    EXPECT_TRUE(Currency::SpendEventEnergy(4, "Source"));
    EXPECT_TRUE(Currency::SpendEventEnergy(1, "Source"));
    app->runFrames(1);
    EXPECT_EQ(
        analyticsNames(),
        (std::vector<std::string>{"EventEnergySpent", "CurrencySpend", "CurrencySpend2", "SpendAfterPayment3",
                                  "EventEnergySpent", "CurrencySpend", "CurrencySpend3"}));
    EXPECT_EQ(analytics("CurrencySpend2")->param("Purchase")->asText(), "Source");
    EXPECT_EQ(AnalyticsController::lasPaymentForCurrencySpend(), 0);
    // Two EventEnergySpent events are in the list; index 0 is the spend of 4, while the later one
    // has a count of 1.
    auto* energy = &AnalyticsSinkStandIn::current().events[0];
    EXPECT_FALSE(energy->param("GoldenPassBought")->asFlag());
    EXPECT_FALSE(energy->param("Vip")->asFlag());
    EXPECT_EQ(energy->param("EventId")->asInteger(), 1);
    EXPECT_EQ(energy->count, 4.0f);

    // the first ten spends of any currency are counted, energy taps included, and no more
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Currency::SpendEnergy(1, "Source"));
    app->runFrames(1);
    EXPECT_TRUE(AnalyticsSinkStandIn::current().sent("CurrencySpend10"));
    EXPECT_FALSE(AnalyticsSinkStandIn::current().sent("CurrencySpend11"));
    EXPECT_EQ(prefs().GetInt("SPENDS_COUNT", 0), 10);
}

TEST_F(CurrencyGame, ASpendThatCannotBePaidAndEmptyCallsChangeNothing) {
    bootAt();
    Recorder r;
    // The calls share one store and are checked together afterwards, so a single one that left a
    // trace fails the test. Note the results: a spend of 0 or less returns true and takes nothing,
    // while too large a spend and an amount of infinite energy return false.
    struct Call {
        const char* what;
        std::function<bool()> run;
        bool result;
    } calls[] = {
        {"51 of 50 gems", [] { return Currency::SpendGem(51, "Shop"); }, false},
        {"a spend of 0", [] { return Currency::SpendGem(0, "Shop"); }, true},
        {"a spend below 0", [] { return Currency::SpendCoin(-3, "Shop"); }, true},
        {"an add of 0",
         [] {
             Currency::AddGem(0, "Claim");
             return true;
         },
         true},
        {"an add below 0",
         [] {
             Currency::AddCoin(-5, "Claim");
             return true;
         },
         true},
        {"the value it has",
         [] {
             Currency::SetValue(ItemType::Gem, 50);
             return true;
         },
         true},
        {"infinite energy as an amount", [] { return Currency::Spend(ItemType::InfiniteEnergy, 1, "x"); },
         false},
        {"infinite energy added",
         [] {
             Currency::Add(ItemType::InfiniteEnergy2, 5, "x");
             return true;
         },
         true},
    };
    for (auto& c : calls) EXPECT_EQ(c.run(), c.result) << c.what;
    app->runFrames(1);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(r.lines.empty()) << r.lines.front();
    EXPECT_TRUE(analyticsNames().empty());
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), 50);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), 300);
    // Comparing values would not be enough: writing the starting 50 gems would look the same but
    // leave a key in the save. Setting a value that is already there must therefore store nothing
    // either.
    for (const char* k :
         {"CURRENCY_Gem", "Gem_SPEND", "SPENDS_COUNT", "CURRENCY_InfiniteEnergy", "CURRENCY_InfiniteEnergy2"})
        EXPECT_FALSE(prefs().HasKey(k)) << k;
    EXPECT_TRUE(engine::Log::Contains("Gem 代币不够", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("infinite energy is granted as time", engine::LogLevel::Error));
}

TEST_F(CurrencyGame, SpendTotalsPassTheirMarksStrictlyOneMarkASpendOnDayZeroAndDayOne) {
    // Hours after 23:30 on March 5 decide which totals count. 0 is the install day; 1 and 24 both
    // fall on March 6, day one; 25 is March 7, day two. 49 is March 8, which keeps the day marks
    // out of the lifetime cases. The amounts in the day cases stay below the lifetime marks of 50
    // gems and 1000 coins, so only a day event can appear.
    struct Case {
        const char* what;
        int hoursAfterInstall;  // the install is at 23:30, so one hour later is the next calendar day
        ItemType type;
        std::vector<int> spends;
        // A mark must be exceeded, not just met: 50 gems send nothing and the 51st sends
        // af_Gemspend_50. One spend reports one mark at most, so 20000 coins send 1000, and the
        // two spends of 1 after it send 2000 and 3000.
        std::vector<std::string> events;
        // The SEND_ID keys hold the index, from 0, of the last mark reported: 2 after three coin
        // marks. As 0 is a real value there, a missing key is read as -99.
        std::map<std::string, int> stored;  // absent keys: -99
    } cases[] = {
        {"a first 50 gems reach no mark",
         49,
         ItemType::Gem,
         {50},
         {},
         {{"Gem_SPEND", 50}, {"Gem_SEND_ID", -99}}},
        {"the next gem passes 50",
         49,
         ItemType::Gem,
         {50, 1},
         {"af_Gemspend_50"},
         {{"Gem_SPEND", 51}, {"Gem_SEND_ID", 0}}},
        {"a jump reports the next mark only",
         49,
         ItemType::Coin,
         {20000},
         {"af_Coinspend_1000"},
         {{"Coin_SEND_ID", 0}}},
        {"later spends catch up one at a time",
         49,
         ItemType::Coin,
         {20000, 1, 1},
         {"af_Coinspend_1000", "af_Coinspend_2000", "af_Coinspend_3000"},
         {{"Coin_SEND_ID", 2}}},
        {"event coins", 49, ItemType::EventCoin, {60}, {"af_EventCoinspend_50"}, {}},
        {"energy has totals but no marks", 49, ItemType::Energy, {100, 5}, {}, {{"Energy_SPEND", 105}}},
        {"install day",
         0,
         ItemType::Gem,
         {30},
         {"af_Gemspendday0_25"},
         {{"Gem_SPEND_DAY0", 30}, {"Gem_SEND_DAY0_ID", 0}, {"Gem_SPEND_DAY1", -99}}},
        {"install day, coins, strictly above",
         0,
         ItemType::Coin,
         {150, 1},
         {"af_Coinspendday0_150"},
         {{"Coin_SEND_DAY0_ID", 0}}},
        {"the next calendar day, an hour later",
         1,
         ItemType::Gem,
         {30},
         {"af_Gemspendday1_25"},
         {{"Gem_SPEND_DAY1", 30}, {"Gem_SPEND_DAY0", -99}}},
        {"day one, coins", 24, ItemType::Coin, {200}, {"af_Coinspendday1_150"}, {{"Coin_SEND_DAY1_ID", 0}}},
        {"day two counts for no day",
         25,
         ItemType::Gem,
         {30},
         {},
         {{"Gem_SPEND_DAY0", -99}, {"Gem_SPEND_DAY1", -99}}},
    };
    int run = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before bootAt, which opens the save. With a shared file the totals and the install
        // date of one case would carry over into the next.
        savePath = dir.file("save" + std::to_string(++run) + ".db");  // a new install each
        bootAt(DateTime(2024, 3, 5, 23, 30, 0));
        engine::Clocks::SetUtcNow(DateTime(2024, 3, 5, 23, 30, 0).AddHours(c.hoursAfterInstall));
        // Enough for the largest case, 20002 coins. Setting a value is not a spend, so it adds
        // nothing to the totals under test.
        Currency::SetValue(c.type, 100000);
        for (int amount : c.spends) ASSERT_TRUE(Currency::Spend(c.type, amount, "Test"));
        EXPECT_EQ(AttributionSinkStandIn::current().events, c.events);
        for (auto& [k, v] : c.stored) EXPECT_EQ(prefs().GetInt(k, -99), v) << k;
        stop();
    }
}

TEST_F(CurrencyGame, GoldenStarsStopCountingAtThePassesLastLevel) {
    bootAt();
    GoldenPass pass;
    // Thirty levels of 10 stars each end at 300. So 295 stars fill 29 levels with 5 left over, and
    // 5 more reach level 30.
    pass.starsToLevel.assign(30, 10);  // the shipped last level is 30
    // The event keeps the address of pass, so pass has to stay alive while levels are worked out
    // from it.
    EventController::events() = {{.sceneName = "Event1", .goldenPass = &pass}};
    Recorder r;

    Currency::AddGoldenStars(295, "Task");
    EXPECT_EQ(GoldenPassController::level(), 29);
    Currency::AddGoldenStars(5, "Task");
    EXPECT_EQ(GoldenPassController::level(), 30);
    EXPECT_EQ(prefs().GetInt("GOLDEN_PASS_LEVEL", -1), 30);

    app->runFrames(1);
    AnalyticsSinkStandIn::current().events.clear();
    r.lines.clear();
    Currency::AddGoldenStars(10, "Task");
    // At the last level a direct set is refused as well, even one that lowers the stars. It leaves
    // no line in the list, whereas the add above still tells its listeners but sends no modify
    // line.
    Currency::SetValue(ItemType::GoldenStar, 0);
    // the grant is still reported, but the stars stay where the pass ended
    EXPECT_EQ(r.lines, (std::vector<std::string>{"added GoldenStar 10 Task"}));
    EXPECT_EQ(Currency::GetValue(ItemType::GoldenStar), 300);
    EXPECT_EQ(prefs().GetInt("CURRENCY_GoldenStar", 0), 300);
    app->runFrames(1);
    EXPECT_EQ(analyticsNames(), (std::vector<std::string>{"CurrencyAdd"}));
}

TEST_F(CurrencyGame, GoldenStarsStillCountWhileThePassesLastLevelIsUnknown) {
    // no start-up: the tables are never loaded, so the pass has no last level
    app = std::make_unique<App>(testing_support::quietOptions(savePath));
    // An unknown last level must not be taken for level 0, which would block the stars at once.
    // The 12 stars are saved, but the level reached is not written and an error says so.
    Currency::AddGoldenStars(12, "Task");
    EXPECT_EQ(prefs().GetInt("CURRENCY_GoldenStar", 0), 12);
    EXPECT_FALSE(prefs().HasKey("GOLDEN_PASS_LEVEL"));
    EXPECT_TRUE(
        engine::Log::Contains("is not stored: the pass's last level is not known", engine::LogLevel::Error));
}

TEST_F(CurrencyGame, ValuesAndSpendAccountsSurviveARestart) {
    bootAt();
    Currency::AddCoin(25, "Claim");
    ASSERT_TRUE(Currency::SpendGem(10, "Shop"));
    Currency::SetValue(ItemType::Exp, 77);
    Currency::SetValue(ItemType::EventCoin, -4);  // no bounds in the store
    // From here on the amounts come from the save file: 300 + 25 coins, 50 - 10 gems, and the two
    // values that were set directly.
    restart();
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), 325);
    EXPECT_EQ(Currency::GetValue(ItemType::Gem), 40);
    EXPECT_EQ(Currency::GetValue(ItemType::Exp), 77);
    EXPECT_EQ(Currency::GetValue(ItemType::EventCoin), -4);
    EXPECT_EQ(Currency::GetValue(ItemType::Energy), 100);  // never stored: still the starting value
    EXPECT_EQ(prefs().GetInt("Gem_SPEND", 0), 10);
    // The gem purchase is the one spend counted; adding coins and setting values, even to a
    // negative one, leave this counter alone.
    EXPECT_EQ(prefs().GetInt("SPENDS_COUNT", 0), 1);
}

TEST_F(CurrencyGame, TheMainSceneRegistersItsCountersAndAWidgetTakesTheirPlace) {
    bootAt();
    for (ItemType t : {ItemType::Coin, ItemType::Gem, ItemType::Energy, ItemType::Exp, ItemType::GoldenStar,
                       ItemType::EventCoin, ItemType::EventEnergy})
        EXPECT_TRUE(Currency::hasCounter(t)) << name(t);
    EXPECT_FALSE(Currency::hasCounter(ItemType::GashaponTicket));
    // the header's coin widget has taken the place the scene gave its type
    ASSERT_NE(Currency::counter(ItemType::Coin), nullptr);
    EXPECT_EQ(Currency::counter(ItemType::Coin)->name(), "CoinsCurrency");

    auto* first = engine::GameObject::Create("TicketsCounter");
    auto* second = engine::GameObject::Create("TicketsCounter2");
    Currency::registerCounter(ItemType::GashaponTicket, first);
    // A type keeps its first counter while that object lives, so this second call has no effect
    // yet.
    Currency::registerCounter(ItemType::GashaponTicket, second);
    EXPECT_EQ(Currency::counter(ItemType::GashaponTicket), first);
    // Destroyed within the call, so the next line sees the result without running a frame. After
    // that counter() gives null while hasCounter() stays true: the type is still registered, but
    // its place is free for the next object.
    engine::DestroyImmediate(first);
    EXPECT_EQ(Currency::counter(ItemType::GashaponTicket), nullptr);
    EXPECT_TRUE(Currency::hasCounter(ItemType::GashaponTicket));
    Currency::registerCounter(ItemType::GashaponTicket, second);
    EXPECT_EQ(Currency::counter(ItemType::GashaponTicket), second);
}

}  // namespace
