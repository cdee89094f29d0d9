#include <gtest/gtest.h>

#include <optional>

#include "engine/canvas/Text.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/AnalyticsSink.h"
#include "game/core/SaveController.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"

using engine::AnalyticsSinkStandIn;
using engine::App;
using engine::GameObject;

namespace {

AnalyticsSinkStandIn& sink() { return AnalyticsSinkStandIn::current(); }
// Scripted random values not yet used. After a script of one value, 0 means that the controller
// drew and 1 that it did not.
std::size_t scriptedLeft() { return App::statics<engine::Random::State>().scripted.size(); }

// A scene of the analytics controller alone, with the groups a test gives it.
class AnalyticsScene : public ::testing::Test {
protected:
    // The app member is built by its initializer before this body runs, so it can be given the
    // consent here. An app that a test creates later has to get its own.
    AnalyticsScene() { testing_support::giveConsent(*app); }
    std::unique_ptr<App> app = std::make_unique<App>(testing_support::quietOptions());
    engine::Prefs& prefs() { return app->prefs(); }
    // The controller wakes when the scope closes on return and applies its groups then, so stored
    // values and scripted draws have to be in place before the call. The scene owns the component;
    // the pointer is for access.
    AnalyticsController* make(std::vector<ABGroup> groups) {
        App::BuildScope scope;  // the groups are set before it wakes
        auto* a = GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>();
        a->abGroups = std::move(groups);
        return a;
    }
};

// A group that is still being drawn for. Values and percents belong together by index, and
// percents are fractions of 1.
ABGroup started(std::string title, std::vector<int> values, std::vector<float> percents, bool onlyNew = false) {
    return {std::move(title), ABGroupState::Started, onlyNew, std::move(values), std::move(percents)};
}

TEST_F(AnalyticsScene, AssignsUserGroupsByTheirStateTheStoredValueAndTheDraw) {
    // The draw is held against the running sum of the percents, and the first sum above it wins.
    // With two halves the sums are 0.5 and 1: 0.49 takes index 0, 0.5 takes index 1, and 1.0 is
    // below neither, so nothing is stored. A group without a value reads as 0, even where its own
    // values are 4 and 5.
    struct Case {
        const char* what;
        ABGroup group;
        std::optional<int> stored;
        bool consent;
        float draw;
        int expect;           // getGroup after the start
        bool drawn;           // the scripted value was used
        // Empty means that the key must not exist at all, which is different from a stored 0.
        std::optional<int> storedAfter;
        bool reported;
    } cases[] = {
        {"finished takes the first value", {"G", ABGroupState::Finished, false, {3, 5}, {0.5f, 0.5f}}, {}, true, 0.9f,
         3, false, {}, false},
        {"a draw on the edge goes up", started("G", {0, 1}, {0.5f, 0.5f}), {}, true, 0.5f, 1, true, 1, true},
        {"a low draw", started("G", {0, 1}, {0.5f, 0.5f}), {}, true, 0.49f, 0, true, 0, true},
        {"a draw of exactly 1 gets nothing", started("G", {0, 1}, {0.5f, 0.5f}), {}, true, 1.0f, 0, true, {}, false},
        {"a stored value stays", started("G", {0, 1}, {0.5f, 0.5f}), 1, true, 0.1f, 1, false, 1, false},
        {"new users only, consent given", started("G", {4, 5}, {0.5f, 0.5f}, true), {}, true, 0.9f, 0, false, {},
         false},
        {"new users only, consent given, stored", started("G", {4, 5}, {0.5f, 0.5f}, true), 5, true, 0.1f, 5, false, 5,
         false},
        {"new users only, no consent yet", started("G", {4, 5}, {0.5f, 0.5f}, true), {}, false, 0.9f, 5, true, 5,
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The old app has to go first: assigning alone would build the new one while the old still
        // lived.
        app.reset();  // one App at a time
        app = std::make_unique<App>(testing_support::quietOptions());
        if (c.stored) prefs().SetInt("G", *c.stored);
        // Written in both cases, as the consent from the fixture's constructor went to an app that
        // is gone.
        prefs().SetInt("PRIVACY_CONFIRMED", c.consent ? 1 : 0);
        // Exactly one value is scripted, so scriptedLeft() tells below whether it was drawn.
        engine::Random::Script({c.draw});
        make({c.group});
        app->runFrames(1);
        EXPECT_EQ(AnalyticsController::getGroup("G"), c.expect);
        EXPECT_EQ(scriptedLeft(), c.drawn ? 0u : 1u);
        if (c.storedAfter) {
            // The fallback of -7 matches no expected value, so a missing key cannot pass as a
            // stored one.
            EXPECT_EQ(prefs().GetInt("G", -7), *c.storedAfter);
        } else {
            EXPECT_FALSE(prefs().HasKey("G"));
        }
        // Without the consent the report waits for it (the privacy tests play that).
        ASSERT_EQ(sink().sent("G"), c.reported && c.consent);
        // The event is opened only where one was sent; otherwise there is none to read the
        // parameter from.
        if (c.reported && c.consent) {
            EXPECT_EQ(sink().last("G")->param("Group")->asInteger(), c.expect);
        }
    }
}

TEST_F(AnalyticsScene, AGroupDrawnUnderAStartupKeyKeepsItsValueForTheRunOnly) {
    // The percents 0 and 1 give running sums of 0 and 1. A draw of 0.3 is not below the first but
    // is below the second, so index 1 is chosen.
    engine::Random::Script({0.3f});
    make({started("UG_MUSIC", {0, 1}, {0, 1})});
    // The run keeps the drawn 1 although the stored value below reads 0, so code that wants the
    // group must ask the controller and not the preferences.
    EXPECT_EQ(AnalyticsController::getGroup("UG_MUSIC"), 1);
    EXPECT_EQ(prefs().GetInt("UG_MUSIC", -1), 0);  // every start stores 0 under it
    for (const char* key : {"UG_TUTORIAL", "UG_SETTING", "UG_ORIENTATION"}) EXPECT_EQ(prefs().GetInt(key, -1), 0);
    EXPECT_EQ(prefs().GetInt("UG_OFFER_ON_FIELD", -1), 1);
}

TEST_F(AnalyticsScene, TheRewardedDelayFollowsItsGroup) {
    for (auto [value, delay] : {std::pair{1, 60}, {2, 120}, {3, 0}, {0, 0}}) {
        app.reset();  // one App at a time
        app = std::make_unique<App>(testing_support::quietOptions());
        // A finished group takes its first value without a draw, which hands each number straight
        // to the delay. No frame is run, so the delay is already set when the controller wakes.
        make({{"UG_REWARDED_DELAY", ABGroupState::Finished, false, {value}, {1}}});
        EXPECT_EQ(AdController::rewardedDelay(), delay) << value;
    }
}

TEST_F(AnalyticsScene, EventsLeaveOneFrameLaterWithTheLaterOfTwoValues) {
    make({});
    // Lets the events of the start itself go out, so that clearing the sink leaves it empty for
    // the test.
    app->runFrames(2);
    sink().events.clear();
    // Two kinds of repeat at once: Item comes twice within the first list, Count once in each
    // list. The later value wins both times, and each repeat logs a warning.
    AnalyticsController::sendEvent("Buy", {{"Item", "chest"}, {"Count", 1}, {"Item", "box"}},
                                   {{"Count", 2}, {"Where", "shop"}}, 3.0f);
    EXPECT_FALSE(sink().sent("Buy"));
    app->runFrames(1);
    ASSERT_EQ(sink().count("Buy"), 1);
    const auto& e = *sink().last("Buy");
    engine::AnalyticsParams expected{{"Item", "box"}, {"Count", 2}, {"Where", "shop"}};
    EXPECT_EQ(e.params, expected);
    // This is the number passed as the last argument, separate from the parameter that happens to
    // be called Count.
    EXPECT_EQ(e.count, 3.0f);
    EXPECT_TRUE(engine::Log::Contains("parameter \"Count\" given twice", engine::LogLevel::Warning));
    EXPECT_TRUE(engine::Log::Contains("parameter \"Item\" given twice", engine::LogLevel::Warning));
    // Further frames show that the event left the queue when it was sent.
    app->runFrames(3);
    EXPECT_EQ(sink().count("Buy"), 1);
}

TEST_F(AnalyticsScene, WithoutTheControllerEventsAreDropped) {
    // Sent before any controller exists. The one made next must not pick it up, so nothing is kept
    // for later.
    AnalyticsController::sendEvent("Lost", {{"k", 1}});
    auto* a = make({});
    app->runFrames(1);
    // Removed at once, so the next call already finds no controller without a frame in between.
    engine::DestroyImmediate(a->gameObject());
    AnalyticsController::sendEvent("AlsoLost");
    app->runFrames(2);
    EXPECT_FALSE(sink().sent("Lost"));
    EXPECT_FALSE(sink().sent("AlsoLost"));
}

TEST_F(AnalyticsScene, WritingAReportedGroupSendsItThenStoresIt) {
    make({});
    // A group that was never stored reads as -1, which keeps it apart from a real group 0.
    EXPECT_EQ(AnalyticsController::UG_EVENT(), -1);
    AnalyticsController::setUG_EVENT(4);
    AnalyticsController::setUG_ENERGY(2);
    app->runFrames(1);
    EXPECT_EQ(AnalyticsController::UG_EVENT(), 4);
    EXPECT_EQ(prefs().GetInt("UG_EVENT", -1), 4);
    EXPECT_EQ(sink().last("UG_EVENT")->param("Group")->asInteger(), 4);
    EXPECT_EQ(sink().last("UG_ENERGY")->param("Group")->asInteger(), 2);
    // Setting this group sends no event, unlike the two above.
    AnalyticsController::setUG_OFFER_ON_FIELD(1);
    app->runFrames(1);
    EXPECT_FALSE(sink().sent("UG_OFFER_ON_FIELD"));
}

TEST_F(AnalyticsScene, SetGroupValueRollsWholePercents) {
    make({});
    // The draw becomes a whole number from 0 to 99 and is held against the running sums. For
    // 20_30_50 these are 20, 50 and 100: 0.25 gives 25 and index 1, 0.995 gives 99 and index 2.
    // For 10_10 the sums end at 20, so 50 finds no index and nothing is stored or sent.
    struct Case {
        const char* percents;
        float draw;  // r = draw x 100, whole
        std::optional<int> index;
    } cases[] = {{"20_30_50", 0.25f, 1}, {"20_30_50", 0.0f, 0}, {"20_30_50", 0.995f, 2}, {"10_10", 0.5f, {}},
                 {"20_x", 0.1f, {}}, {"", 0.1f, {}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.percents);
        // The cases share one app, so the key and the events of the case before have to be
        // cleared.
        prefs().DeleteKey("SAVED");
        sink().events.clear();
        engine::Random::Script({c.draw});
        AnalyticsController::setGroupValue("UG_TEST", "SAVED", c.percents);
        app->runFrames(1);
        if (c.index) {
            EXPECT_EQ(prefs().GetInt("SAVED", -1), *c.index);
            EXPECT_EQ(sink().last("UG_TEST")->param("Group")->asInteger(), *c.index);
        } else {
            EXPECT_FALSE(prefs().HasKey("SAVED"));
            EXPECT_FALSE(sink().sent("UG_TEST"));
        }
    }
    EXPECT_TRUE(engine::Log::Contains("is not a list of whole percents", engine::LogLevel::Error));
}

class AnalyticsLifecycleTest : public testing_support::GameFixture {};

TEST_F(AnalyticsLifecycleTest, TheFirstStartIsReportedOnceAndStartsAreCounted) {
    start();
    // The clock is set after the app exists but before the main scene loads, as the install date
    // is taken on the way there.
    engine::Clocks::SetUtcNow(engine::DateTime(2024, 5, 6, 7, 8, 9, engine::DateTimeKind::Utc));
    ASSERT_TRUE(runUntilScene("0_Main"));
    app->runFrames(2);
    auto installed = AnalyticsController::installDate();
    // The clock runs on while the game loads, so the date may lie a few seconds after the one set.
    EXPECT_LT((installed - engine::DateTime(2024, 5, 6, 7, 8, 9)).TotalSeconds(), 10);
    EXPECT_EQ(app->prefs().GetString("INSTALL_DATE"), installed.ToString("dd-MM-yyyy HH:mm:ss"));
    // The first eleven characters, blank included, pin the order of day before month: 6 May is
    // 06-05.
    EXPECT_EQ(app->prefs().GetString("INSTALL_DATE").substr(0, 11), "06-05-2024 ");
    EXPECT_EQ(app->prefs().GetInt("START_TIME"), 1);
    ASSERT_EQ(sink().count("InitScene"), 1);
    EXPECT_EQ(sink().last("InitScene")->param("Time")->kind(), engine::AnalyticsValue::Kind::Text);
    EXPECT_EQ(AnalyticsController::SESSIONS_COUNT(), 1);

    restart();
    app->runFrames(2);
    EXPECT_FALSE(sink().sent("InitScene"));
    EXPECT_EQ(AnalyticsController::SESSIONS_COUNT(), 2);
    // Compared as text, because the stored form has whole seconds and would lose any fraction the
    // first value had.
    EXPECT_EQ(AnalyticsController::installDate().ToString(), installed.ToString());
}

TEST_F(AnalyticsLifecycleTest, TheSettingsPopupNamesTheEventGroup) {
    // Each step may come up empty, so the fallback text turns a missing popup or label into a
    // readable mismatch instead of a crash.
    auto versionText = [] {
        Popup* settings = UIController::popups().find("SettingsPopup");
        engine::GameObject* label =
            settings && settings->tween ? settings->tween->child("VersionText") : nullptr;
        auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("<no VersionText>");
    };
    boot();
    EXPECT_EQ(versionText(), "ev_-1");  // no group stored
    // Written straight to the preferences and followed by a restart, so the label has to come from
    // the stored value.
    app->prefs().SetInt("UG_EVENT", 3);
    restart();
    EXPECT_EQ(versionText(), "ev_3");
}

TEST_F(AnalyticsLifecycleTest, AStoredInstallDateIsReadInEitherFormAndGarbageStartsAgain) {
    struct Case {
        const char* stored;
        std::optional<engine::DateTime> read;
    } cases[] = {{"31-12-2023 23:59:58", engine::DateTime(2023, 12, 31, 23, 59, 58)},
                 {"2023-01-02 03:04:05", engine::DateTime(2023, 1, 2, 3, 4, 5)},
                 {"yesterday", std::nullopt}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.stored);
        start();
        engine::Clocks::SetUtcNow(engine::DateTime(2024, 5, 6, 0, 0, 0, engine::DateTimeKind::Utc));
        // Has to fall between start() and the main scene: before that there is no app to write to,
        // and afterwards the date has been read.
        app->prefs().SetString("INSTALL_DATE", c.stored);
        ASSERT_TRUE(runUntilScene("0_Main"));
        if (c.read) {
            EXPECT_EQ(AnalyticsController::installDate(), *c.read);
            // A date that could be read stays as it was stored, even in the year-first form; it is
            // not rewritten.
            EXPECT_EQ(app->prefs().GetString("INSTALL_DATE"), c.stored);
        } else {
            EXPECT_TRUE(engine::Log::Contains("INSTALL_DATE does not read as a date", engine::LogLevel::Warning));
            EXPECT_EQ(app->prefs().GetString("INSTALL_DATE"),
                      AnalyticsController::installDate().ToString("dd-MM-yyyy HH:mm:ss"));
            // Only the day is compared, as the clock has moved on by the loading time.
            EXPECT_EQ(AnalyticsController::installDate().Date(), engine::DateTime(2024, 5, 6));
        }
        stop();
        // The next case must begin without this one's save. The file goes after stop(), when the
        // app is done with it.
        std::filesystem::remove(savePath);
    }
}

// Time is added in steps of ten and the rest is carried. 25 s give 20 and leave 5; 12 more make
// 17, so 30 with 7 left; 6 more make 13, so 40. The spells without focus or on pause add nothing
// and do not clear the rest.
TEST_F(AnalyticsLifecycleTest, OnlyFocusedSecondsCountAndTheyCountInTens) {
    boot();
    app->advance(25);  // the game starts with the focus
    EXPECT_EQ(AnalyticsController::timePlayed(), 20);
    EXPECT_EQ(app->prefs().GetInt("TIME_PLAYED"), 20);
    app->setFocus(false);
    app->advance(30);
    EXPECT_EQ(AnalyticsController::timePlayed(), 20);
    app->setFocus(true);
    app->advance(12);  // with the five or so counted before: 37
    EXPECT_EQ(AnalyticsController::timePlayed(), 30);
    app->setPaused(true);
    app->advance(30);
    EXPECT_EQ(AnalyticsController::timePlayed(), 30);
    app->setPaused(false);
    app->advance(6);  // the seven or so counted before the pause are still there
    EXPECT_EQ(AnalyticsController::timePlayed(), 40);

    restart();
    EXPECT_EQ(AnalyticsController::timePlayed(), 40);
}

TEST_F(AnalyticsLifecycleTest, DaysPlayedRunFromTheInstallDate) {
    start();
    engine::Clocks::SetUtcNow(engine::DateTime(2024, 5, 6, 0, 0, 0, engine::DateTimeKind::Utc));
    ASSERT_TRUE(runUntilScene("0_Main"));
    engine::Clocks::SetUtcNow(engine::DateTime(2024, 5, 7, 12, 0, 0, engine::DateTimeKind::Utc));
    // From midnight to noon of the next day is a day and a half. The tolerance of 0.001 day is
    // about 86 s, which covers the time spent loading.
    EXPECT_NEAR(AnalyticsController::totalDaysPlayed(), 1.5, 1e-3);
}

}  // namespace
