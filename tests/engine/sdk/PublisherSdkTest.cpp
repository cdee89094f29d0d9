#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/sdk/PublisherSdk.h"
#include "tests/support/GameFixture.h"

using engine::AdResult;
using engine::PublisherSdkStandIn;
using engine::UnfinishedOrder;

namespace {

class PublisherSdkTest : public ::testing::Test {
protected:
    engine::App app{testing_support::quietOptions()};
    // Looked up on each call from the current App, which the fixture has already constructed.
    PublisherSdkStandIn& sdk() { return PublisherSdkStandIn::current(); }

    struct Result {
        int status, payId;
        std::string tradeId;
        double at;
    };
    std::vector<Result> results;
    // Starts an order and adds every answer to results, so an order answered twice shows up as two
    // entries. The callback holds the fixture's this, so it must not run after the fixture is
    // gone.
    void order(int payId) {
        sdk().pay(payId, 600, std::to_string(payId), "2", 1, "", "gem", "",
                  [this](int status, int id, const std::string&, const std::string& trade) {
                      results.push_back({status, id, trade, engine::Time::realtimeSinceStartupAsDouble()});
                  });
    }
};

TEST_F(PublisherSdkTest, EachPayIdAnswersAsScriptedAndAPaidOrderIsUnfinishedUntilItsResultArrives) {
    using Pay = PublisherSdkStandIn::PayScript;
    // A script gives the status, the seconds until the answer, how many times it is reported and
    // whether it is delivered at all. {1, 1, 2, true}, for example, is a paid order reported twice
    // after one second.
    struct Case {
        const char* what;
        Pay script;
        std::vector<int> statuses;  // the results the game hears
        bool unfinishedWhileWaiting;
        bool unfinishedAfter;
    } cases[] = {
        {"paid", {1, 1, 1, true}, {1}, true, false},
        {"failed", {0, 1, 1, true}, {0}, false, false},
        {"cancelled", {-1, 1, 1, true}, {-1}, false, false},
        {"an unknown status", {7, 1, 1, true}, {7}, false, false},
        {"the result twice", {1, 1, 2, true}, {1, 1}, true, false},
        {"a late result", {1, 30, 1, true}, {1}, true, false},
        {"a lost result", {1, 1, 1, false}, {}, true, true},
    };
    int payId = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        results.clear();
        // Each case takes the next pay id, so the number of orders made so far equals payId, which
        // the size check below relies on.
        sdk().payResults[++payId] = c.script;
        order(payId);
        ASSERT_EQ(sdk().orders.size(), static_cast<std::size_t>(payId));
        const std::string trade = sdk().orders.back().tradeId;
        EXPECT_FALSE(trade.empty());
        // Stops 0.1 s short of the answer, and the later 0.3 s carries the clock past it: 0.9 then
        // 1.2 s for most cases, 29.9 then 30.2 s for the late one.
        app.advance(c.script.seconds - 0.1);
        EXPECT_TRUE(results.empty()) << "not before its time";
        // Only status 1 makes an order unfinished while its result is on the way. Failed,
        // cancelled and unknown statuses are never listed.
        EXPECT_EQ(!sdk().unfinishedOrders().empty(), c.unfinishedWhileWaiting);
        app.advance(0.3);
        std::vector<int> statuses;
        for (auto& r : results) {
            statuses.push_back(r.status);
            EXPECT_EQ(r.payId, payId);
            EXPECT_EQ(r.tradeId, trade);
        }
        EXPECT_EQ(statuses, c.statuses);
        // The lost result is the one case that leaves its order behind, with both pay id and trade
        // id, because nothing ever reaches the game to settle it.
        const std::vector<UnfinishedOrder> left =
            c.unfinishedAfter ? std::vector<UnfinishedOrder>{{payId, trade}} : std::vector<UnfinishedOrder>{};
        EXPECT_EQ(sdk().unfinishedOrders(), left);
        EXPECT_EQ(sdk().unfinishedPayIds(), c.unfinishedAfter ? std::vector<int>{payId} : std::vector<int>{});
        // Clears the order by both of its ids, so that one case cannot leave an unfinished order
        // for the next.
        sdk().clearPayId(payId);
        sdk().clearTradeId(trade);
    }
}

TEST_F(PublisherSdkTest, AnOrderClearedBeforeItsLateResultStillHearsTheResult) {
    sdk().payResults[3] = {1, 20, 1, true};
    order(3);
    app.advance(1);
    ASSERT_EQ(sdk().unfinishedOrders().size(), 1u);
    // The order is cleared 1 s in, while its result is not due until 20 s.
    sdk().clearPayId(3);
    sdk().clearTradeId(sdk().orders[0].tradeId);
    EXPECT_TRUE(sdk().unfinishedOrders().empty());
    app.advance(20);
    ASSERT_EQ(results.size(), 1u) << "the game must tell the late result from a new one";
    // The late result must not put the cleared order back on the list.
    EXPECT_TRUE(sdk().unfinishedOrders().empty());
}

TEST_F(PublisherSdkTest, AdsEndAsScripted) {
    using End = PublisherSdkStandIn::AdEnd;
    // The fields are whether the advert is ready, how it ends, its seconds and how many times it
    // reports. "b" reports twice, which is why its failure is expected twice below.
    sdk().ads["a"] = {true, End::Watched, 1, 1};
    sdk().ads["b"] = {true, End::Skipped, 1, 2};
    sdk().ads["c"] = {false, End::Watched, 1, 1};
    std::vector<std::pair<std::string, AdResult>> ends;
    for (const char* p : {"a", "b", "c"})
        sdk().openAd(p, [&ends, p](AdResult r) { ends.emplace_back(p, r); });
    EXPECT_TRUE(sdk().adsShowing.count("a") && sdk().adsShowing.count("b"));
    app.runFrames(2);
    // An advert that is not ready answers within two frames without waiting for its scripted
    // second, so "c" comes first although it was opened last.
    EXPECT_EQ(ends, (std::vector<std::pair<std::string, AdResult>>{{"c", AdResult::NotReady}}));
    app.advance(1.1);
    EXPECT_EQ(ends, (std::vector<std::pair<std::string, AdResult>>{{"c", AdResult::NotReady},
                                                                   {"a", AdResult::Success},
                                                                   {"b", AdResult::Failure},
                                                                   {"b", AdResult::Failure}}));
    EXPECT_TRUE(sdk().adsShowing.empty());

    sdk().openAd("banner");
    app.advance(5);
    EXPECT_TRUE(sdk().bannerShown()) << "a banner stays until it is closed";
    sdk().closeAd("banner");
    EXPECT_FALSE(sdk().bannerShown());
}

TEST_F(PublisherSdkTest, AScriptFileSetsWhatItNamesAndAPartThatDoesNotReadKeepsItsDefault) {
    testing_support::TempDir dir;
    const std::string path = dir.file("sdk.json");
    // The temporary stream is closed before loadFile reads the path. The script mixes good entries
    // with ones of the wrong type, range or name, to show that a bad part does not spoil the rest.
    std::ofstream(path) << R"({
        "channel": "common",
        "ids": {"appId": "77", "imei": 12345},
        "config": {"ADGameOpenLv": "30", "EventOpenLv": 12},
        "configAnswer": "never",
        "ads": {"default": {"seconds": 4}, "coin_mfzs": {"ready": false}, "box_mfzs": {"end": "sideways", "reports": 99}},
        "pay": {"default": {"seconds": 2}, "5": {"status": -1}, "six": {"status": 1}, "7": {"delivered": "no"}},
        "unfinishedOrders": [{"payId": 2, "tradeId": "T-2"}, {"tradeId": "no pay id"}, {"payId": 3}],
        "exitDialog": true
    })";
    ASSERT_TRUE(sdk().loadFile(path));
    EXPECT_EQ(sdk().channel(), "common");
    EXPECT_EQ(sdk().appId(), "77");
    // Numbers in the script are accepted where text is kept, so 12345 reads as "12345", as does
    // the 12 in config below.
    EXPECT_EQ(sdk().imei(), "12345");
    EXPECT_EQ(sdk().projectId(), "20001") << "an id the script leaves out keeps its default";
    EXPECT_EQ(sdk().getConfigValue("ADGameOpenLv"), "30");
    EXPECT_EQ(sdk().getConfigValue("EventOpenLv"), "12");
    EXPECT_EQ(sdk().configAnswer, PublisherSdkStandIn::ConfigAnswer::Never);
    EXPECT_FALSE(sdk().isAdReady("coin_mfzs"));
    EXPECT_EQ(sdk().adScript("coin_mfzs").seconds, 4) << "a placement starts from the default";
    // An unknown end and a report count of 99 are both refused, and each falls back to its
    // default.
    EXPECT_EQ(sdk().adScript("box_mfzs").end, PublisherSdkStandIn::AdEnd::Watched);
    EXPECT_EQ(sdk().adScript("box_mfzs").reports, 1);
    EXPECT_EQ(sdk().payScript(5).status, -1);
    // The entry for 5 names only a status, so its 2 seconds come from the default entry.
    EXPECT_EQ(sdk().payScript(5).seconds, 2);
    // "no" is text and not a boolean, so delivered stays true.
    EXPECT_TRUE(sdk().payScript(7).delivered);
    // An order without a pay id is dropped, while one without a trade id is kept with an empty
    // one.
    EXPECT_EQ(sdk().unfinishedOrders(), (std::vector<UnfinishedOrder>{{2, "T-2"}, {3, ""}}));
    EXPECT_TRUE(sdk().isExitDialogSupported());
    // Each refused part is reported by its place in the script, so whoever edits the file can find
    // it.
    for (const char* warning : {"ads.box_mfzs.end", "ads.box_mfzs.reports", "pay.six is not a pay id",
                                "pay.7.delivered", "without a whole-number payId"})
        EXPECT_TRUE(engine::Log::Contains(warning, engine::LogLevel::Warning)) << warning;

    // A file that is no JSON object changes nothing.
    std::ofstream(path) << "[1, 2";
    // The same path is rewritten with broken JSON, then with a valid array, and last a missing
    // file is tried. After all three the values from the first load must still be there.
    EXPECT_FALSE(sdk().loadFile(path));
    std::ofstream(path) << "[1, 2]";
    EXPECT_FALSE(sdk().loadFile(path));
    EXPECT_FALSE(sdk().loadFile(dir.file("missing.json")));
    EXPECT_EQ(sdk().channel(), "common");
    EXPECT_EQ(sdk().unfinishedOrders().size(), 2u);
}

TEST(ShippedSdkScript, ReadsWhole) {
    engine::App app(testing_support::quietOptions());
    auto& sdk = PublisherSdkStandIn::current();
    // Earlier lines are cleared so that the warning check below sees only what loading this script
    // logs.
    engine::Log::ClearLines();
    ASSERT_TRUE(sdk.loadFile(std::string(MERGE_CONTENT_DIR) + "/sdk/sdk.json"));
    // A part of the script that could not be read would still let loadFile succeed, so the absence
    // of warnings is what shows it was read whole.
    EXPECT_FALSE(engine::Log::Contains("SDK script:", engine::LogLevel::Warning));
    EXPECT_EQ(sdk.getConfigValue("ADGameOpenLv"), "22");
    EXPECT_EQ(sdk.getConfigValue("EventOpenLv"), "15");
    EXPECT_EQ(sdk.getConfigValue("GashaponOpenLv"), "20");
    EXPECT_NE(sdk.channel(), "common") << "the player plays with ads";
}

}  // namespace
