/*
 * Checks the log that writes game events to a file as one JSON object per line, and the typed
 * values that analytics events carry. Some tests call the write methods directly with a fixed
 * time. Others attach the log to the publisher, analytics and attribution services and send events
 * through those. Files are read back once the log has gone out of scope, and the remaining cases
 * cover an unusable folder, an App that goes first and the choice of path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/AttributionSink.h"
#include "engine/sdk/EventLog.h"
#include "engine/sdk/PublisherSdk.h"
#include "tests/support/GameFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

// A line that is not complete JSON, even a blank one, makes json::parse throw and so fails the
// test. A file that cannot be opened gives an empty list.
std::vector<json> readLines(const std::string& path) {
    std::vector<json> out;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) out.push_back(json::parse(l));
    return out;
}

TEST(AnalyticsValueTest, EveryFormKeepsItsKind) {
    using K = AnalyticsValue::Kind;
    // The rows cover conversions that could easily pick the wrong kind. The character 'A' counts
    // as the integer 65, and 0.1f must print as "0.1" without the extra digits that widening a
    // float brings.
    struct Case {
        AnalyticsValue v;
        K kind;
        std::string text;
    } cases[] = {
        {7, K::Integer, "7"},
        {-3L, K::Integer, "-3"},
        {'A', K::Integer, "65"},
        {0.1f, K::Float, "0.1"},
        {2.5, K::Float, "2.5"},
        {"shop", K::Text, "shop"},  // a literal must not turn into a flag
        {std::string("gem"), K::Text, "gem"},
        {std::string_view("box"), K::Text, "box"},
        {true, K::Flag, "True"},
        {false, K::Flag, "False"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.v.kind(), c.kind) << c.text;
        EXPECT_EQ(c.v.toText(), c.text);
    }
    // Plain widening of 0.1f gives about 0.10000000149, so the exact comparison with the double
    // 0.1 requires a conversion by way of the shortest decimal form.
    EXPECT_EQ(AnalyticsValue(0.1f).asFloat(), 0.1);
    // Asking text for an integer gives 0 instead of failing.
    EXPECT_EQ(AnalyticsValue("x").asInteger(), 0);
}

class EventLogTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    // Initialised from dir, so it has to stay declared after it. The "sub" folder is one that no
    // test creates itself.
    std::string path = dir.file("sub/events.jsonl");
    // A fixed moment lets the tests compare the written time as an exact string.
    DateTime at{2024, 3, 5, 10, 20, 30, DateTimeKind::Utc};
};

TEST_F(EventLogTest, WritesOneObjectPerLineWithKindNameParamsAndTime) {
    {
        // The inner block destroys the log before the file is read, so nothing is left waiting in
        // a buffer.
        EventLog log(path);
        ASSERT_TRUE(log.ok());
        log.writeStatistics("self_shop", {{"offer", "offer10"}}, at);
        log.writeAnalytics({"CurrencyAdd", {{"Currency", "Coin"}, {"Count", 25}, {"Share", 0.1f}, {"Vip", true}}, 2.5f},
                           at);
        log.writeAnalytics({"StartEvent", {}, std::nullopt}, at);
        log.writeAttribution("af_level_5", at);
    }
    auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 4u);
    // Both sides are parsed, so key order and spacing in the file do not matter, while the type of
    // each value does: 25 must not arrive as "25".
    EXPECT_EQ(lines[0], json::parse(R"({"kind":"statistics","name":"self_shop","params":{"offer":"offer10"},
                                        "time":"2024-03-05 10:20:30"})"));
    EXPECT_EQ(lines[1], json::parse(R"({"kind":"analytics","name":"CurrencyAdd","count":2.5,"time":"2024-03-05 10:20:30",
                                        "params":{"Currency":"Coin","Count":25,"Share":0.1,"Vip":true}})"));
    EXPECT_EQ(lines[2]["params"], json::object());
    // An event without a count leaves the key out instead of writing null or 0, whereas empty
    // params are still written as an empty object.
    EXPECT_FALSE(lines[2].contains("count"));
    EXPECT_EQ(lines[3], json::parse(R"({"kind":"attribution","name":"af_level_5","params":{},
                                        "time":"2024-03-05 10:20:30"})"));
}

TEST_F(EventLogTest, AppendsAcrossRunsAndSurvivesBytesThatAreNotText) {
    {
        EventLog log(path);
        log.writeAttribution("first", at);
    }
    {
        // Opening the same path again must add to the file. Truncating it would lose "first".
        EventLog log(path);
        // The bytes ff and fe are not valid UTF-8, and nlohmann's dump throws on such text by
        // default. The line must still be written, and the one after it must follow normally.
        log.writeStatistics("code", {{"code", std::string("ab\xff\xfe")}}, at);
        log.writeAttribution("third", at);
    }
    auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "first");
    // Only the readable start is compared, which leaves open what the two bad bytes turn into.
    EXPECT_EQ(lines[1]["params"]["code"].get<std::string>().substr(0, 2), "ab");
    EXPECT_EQ(lines[2]["name"], "third");
}

TEST_F(EventLogTest, AFolderThatCannotHoldTheLogIsReportedNotFatal) {
    App app(testing_support::quietOptions());
    // The temporary stream closes at the end of the statement, so "plain" exists as an ordinary
    // file before the log tries to use it as a folder.
    std::ofstream(dir.file("plain")) << "x";
    EventLog log(dir.file("plain/events.jsonl"));  // its folder is a file
    EXPECT_FALSE(log.ok());
    log.writeAttribution("lost", at);
    EXPECT_TRUE(Log::Contains("the event log cannot be written", LogLevel::Warning));
}

TEST_F(EventLogTest, AttachedItRecordsEveryServiceAndKeepsTheirListeners) {
    App app(testing_support::quietOptions());
    // An attached log is not handed a time, so the clock is set to make its lines carry a known
    // one.
    Clocks::SetUtcNow(at);
    int earlierListener = 0;
    // Set before attach, so the log finds a listener already in place and has to keep it working.
    PublisherSdkStandIn::current().onEvent = [&](const PublisherSdkStandIn::StatEvent&) { ++earlierListener; };
    {
        EventLog log(path);
        log.attach();
        PublisherSdk::current().sendCustomEvent("app_loading_show", {{"step", "1"}});
        AnalyticsSink::current().logEvent({"InitScene", {{"Time", "3"}}, std::nullopt});
        AttributionSink::current().trackEvent("af_tutorial");
    }
    // once the log is gone, events still reach the stand-ins and the earlier listener, and nothing else
    PublisherSdk::current().sendCustomEvent("after");
    AnalyticsSink::current().logEvent({"after", {}, std::nullopt});
    AttributionSink::current().trackEvent("after");

    auto lines = readLines(path);
    // Three lines, one per service. The "after" events were sent once the log had been destroyed,
    // so they must not be in the file.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "statistics");
    EXPECT_EQ(lines[0]["params"]["step"], "1");
    EXPECT_EQ(lines[1]["kind"], "analytics");
    EXPECT_EQ(lines[1]["params"]["Time"], "3");
    EXPECT_EQ(lines[2]["kind"], "attribution");
    EXPECT_EQ(lines[2]["time"], "2024-03-05 10:20:30");
    // Once while the log was attached and once after, so attaching and letting go both keep the
    // earlier listener.
    EXPECT_EQ(earlierListener, 2);
    EXPECT_EQ(AnalyticsSinkStandIn::current().count("after"), 1);
    EXPECT_TRUE(AttributionSinkStandIn::current().sent("af_tutorial"));
}

TEST_F(EventLogTest, ALogThatOutlivesItsAppLetsGoQuietly) {
    // Held by pointer so that the App can be destroyed before the log. As two plain locals, the
    // log would go first.
    auto app = std::make_unique<App>(testing_support::quietOptions());
    EventLog log(path);
    log.attach();
    app.reset();  // no App: the log must not reach for the gone stand-ins
    log.detach();
    // Reaching this line is the check. The log's destructor then runs without an App as well.
    SUCCEED();
}

TEST(EventLogPathTest, SitsBesideTheSave) {
    // Only the file name is replaced. A bare name has no folder, so the result must not gain a
    // leading slash.
    EXPECT_EQ(EventLog::PathBeside("/home/p/.local/share/mergegame/save.db"),
              "/home/p/.local/share/mergegame/events.jsonl");
    EXPECT_EQ(EventLog::PathBeside("save.db"), "events.jsonl");
}

}  // namespace
