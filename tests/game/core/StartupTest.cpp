#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Clocks.h"
#include "engine/input/Input.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/text/NumberParse.h"
#include "game/core/Loading.h"
#include "game/core/SaveController.h"
#include "tests/support/GameFixture.h"

using engine::AssetCatalog;
using engine::PublisherSdkStandIn;
using engine::SceneManager;

namespace {

class StartupTest : public testing_support::GameFixture {
protected:
    engine::Prefs& prefs() { return app->prefs(); }
    PublisherSdkStandIn& sdk() { return PublisherSdkStandIn::current(); }
    void remoteValues(std::map<std::string, std::string> v) { sdk().configValues = std::move(v); }
};

TEST_F(StartupTest, BootsThroughThreeScenesAndDoesTheOneTimeWork) {
    start();
    remoteValues({{"ADGameOpenLv", "30"}, {"EventOpenLv", "12"}, {"GashaponOpenLv", "25"}});
    ASSERT_TRUE(runUntilScene("0_Main"));
    EXPECT_FALSE(sdk().autoAuthorization);
    EXPECT_EQ(sdk().configRequests, 1);
    EXPECT_TRUE(sdk().lastRequestFlag);
    EXPECT_TRUE(sdk().sent("app_loading_show"));
    EXPECT_TRUE(engine::Log::Contains("统计进入Loading", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("开始检测热更新", engine::LogLevel::Error));
    // the boot component outlives scene 1
    EXPECT_NE(engine::GameObject::Find("TestLoadJS"), nullptr);
    app->runFrames(5);  // the configuration answers a few frames later
    EXPECT_EQ(prefs().GetInt("ADGameOpenLv", 22), 30);
    EXPECT_EQ(prefs().GetInt("EventOpenLv", 15), 12);
    EXPECT_EQ(prefs().GetInt("GashaponOpenLv", 20), 25);
}

TEST_F(StartupTest, RegisterTimeIsWrittenOnceAndAnEmptyOneCountsAsMissing) {
    start();
    engine::Clocks::SetZoneOffsetSeconds(3600);
    engine::Clocks::SetUtcNow(engine::DateTime(2026, 3, 1, 10, 0, 0, engine::DateTimeKind::Utc));
    ASSERT_TRUE(runUntilScene("0_Main"));
    std::string first = prefs().GetString("RegisterTime", "");
    double seconds = 0;
    ASSERT_TRUE(engine::TryParse(first, seconds)) << first;
    // local time read as UTC: 11:00 on that day, plus the frames run so far
    double expected = static_cast<double>(engine::DateTime(2026, 3, 1, 11, 0, 0).ToUnixSeconds());
    EXPECT_NEAR(seconds, expected, 1.0);
    EXPECT_NE(first.find('.'), std::string::npos);  // invariant decimal point, with a fraction

    restart();
    EXPECT_EQ(prefs().GetString("RegisterTime", ""), first);

    prefs().SetString("RegisterTime", "");
    restart();
    EXPECT_FALSE(prefs().GetString("RegisterTime", "").empty());
    EXPECT_NE(prefs().GetString("RegisterTime", ""), first);
}

TEST_F(StartupTest, RemoteValuesAreStoredOnlyWhenTheyParse) {
    struct Case {
        PublisherSdkStandIn::ConfigAnswer answer;
        std::map<std::string, std::string> values;
        int ad, ev, gash;  // expected, with -1 for absent
    };
    const Case cases[] = {
        {PublisherSdkStandIn::ConfigAnswer::Success, {{"ADGameOpenLv", "7"}, {"EventOpenLv", "soon"}, {"GashaponOpenLv", " 9 "}}, 7, -1, 9},
        {PublisherSdkStandIn::ConfigAnswer::Success, {{"ADGameOpenLv", "1.5"}, {"EventOpenLv", "2147483648"}}, -1, -1, -1},
        {PublisherSdkStandIn::ConfigAnswer::Failure, {{"ADGameOpenLv", "7"}, {"EventOpenLv", "8"}, {"GashaponOpenLv", "9"}}, -1, -1, -1},
        {PublisherSdkStandIn::ConfigAnswer::Never, {{"ADGameOpenLv", "7"}}, -1, -1, -1},
    };
    for (auto& c : cases) {
        std::filesystem::remove(savePath);
        start();
        sdk().configAnswer = c.answer;
        remoteValues(c.values);
        ASSERT_TRUE(runUntilScene("0_Main"));
        app->runFrames(10);
        EXPECT_EQ(prefs().GetInt("ADGameOpenLv", -1), c.ad);
        EXPECT_EQ(prefs().GetInt("EventOpenLv", -1), c.ev);
        EXPECT_EQ(prefs().GetInt("GashaponOpenLv", -1), c.gash);
        stop();
    }
}

TEST_F(StartupTest, AValueThatDoesNotParseKeepsTheOneStoredEarlier) {
    start();
    remoteValues({{"EventOpenLv", "11"}});
    ASSERT_TRUE(runUntilScene("0_Main"));
    app->runFrames(5);
    start();
    remoteValues({{"EventOpenLv", "x"}});
    ASSERT_TRUE(runUntilScene("0_Main"));
    app->runFrames(5);
    EXPECT_EQ(prefs().GetInt("EventOpenLv", 15), 11);
}

TEST_F(StartupTest, CatalogUpdatesAreDownloadedWhenTheCheckFindsAny) {
    start();
    AssetCatalog::script().updates = std::vector<std::string>{"content_1", "content_2"};
    ASSERT_TRUE(runUntilScene("0_Main"));
    EXPECT_EQ(AssetCatalog::record().updates, 1);
    EXPECT_EQ(AssetCatalog::record().updatedCatalogs, (std::vector<std::string>{"content_1", "content_2"}));
    EXPECT_TRUE(engine::Log::Contains("开始下载"));
    EXPECT_EQ(AssetCatalog::record().releases, 2);  // the check's handle and the update's
}

TEST_F(StartupTest, ZeroCatalogsOrAFailedStepGoStraightOn) {
    for (auto fail : {0, 1, 2}) {
        std::filesystem::remove(savePath);
        start();
        AssetCatalog::script().updates = std::vector<std::string>{};
        if (fail == 1) AssetCatalog::script().initialize = AssetCatalog::Outcome::Fail;
        if (fail == 2) {
            AssetCatalog::script().updates = std::vector<std::string>{"c"};
            AssetCatalog::script().update = AssetCatalog::Outcome::Fail;
        }
        ASSERT_TRUE(runUntilScene("0_Main", 60)) << fail;
        EXPECT_EQ(AssetCatalog::record().updates, fail == 2 ? 1 : 0);
        stop();
    }
}

TEST_F(StartupTest, ACatalogStepThatNeverEndsTimesOut) {
    for (int step = 0; step < 3; ++step) {
        std::filesystem::remove(savePath);
        start();
        auto& sc = AssetCatalog::script();
        if (step == 0) sc.initialize = AssetCatalog::Outcome::Never;
        if (step == 1) sc.check = AssetCatalog::Outcome::Never;
        if (step == 2) {
            sc.updates = std::vector<std::string>{"c"};
            sc.update = AssetCatalog::Outcome::Never;
        }
        app->runFrames(60);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Boot") << step;
        ASSERT_TRUE(runUntilScene("0_Main", 60 * 7)) << step;
        stop();
    }
}

TEST_F(StartupTest, BackKeyOpensTheExitDialogOnlyWhereSupported) {
    boot();
    engine::Input::TapKey(engine::KeyCode::Escape);
    app->runFrames(2);
    EXPECT_EQ(sdk().exitDialogsOpened, 0);
    sdk().exitDialogSupported = true;
    engine::Input::TapKey(engine::KeyCode::Escape);
    app->runFrames(2);
    EXPECT_EQ(sdk().exitDialogsOpened, 1);
    // held down, it opens once
    engine::Input::PressKey(engine::KeyCode::Escape);
    app->runFrames(10);
    EXPECT_EQ(sdk().exitDialogsOpened, 2);
}

TEST_F(StartupTest, SaveFacadeWritesEveryFormAndTheyComeBackAfterARestart) {
    boot();
    SaveController::save("COUNTER", 42);
    SaveController::save("FLAG", static_cast<int>(true));
    SaveController::save("RATIO", 0.1f);
    SaveController::save("DATE", engine::DateTime(2026, 12, 26, 4, 12, 31).ToString());
    SaveController::save("IDS", "1,2,3");
    SaveController::save("EMPTY_IDS", "");
    SaveController::save("RECORD", R"({"a":1,"b":"x"})");
    EXPECT_EQ(prefs().GetInt("COUNTER", 0), 42);  // visible at once
    restart();
    EXPECT_EQ(prefs().GetInt("COUNTER", 0), 42);
    EXPECT_EQ(prefs().GetInt("FLAG", 0), 1);
    EXPECT_EQ(prefs().GetFloat("RATIO", 0), 0.1f);
    engine::DateTime d;
    ASSERT_TRUE(engine::DateTime::TryParse(prefs().GetString("DATE", "2021-01-01"), d));
    EXPECT_EQ(d, engine::DateTime(2026, 12, 26, 4, 12, 31));
    EXPECT_EQ(prefs().GetString("IDS", ""), "1,2,3");
    EXPECT_TRUE(prefs().HasKey("EMPTY_IDS"));
    EXPECT_EQ(prefs().GetString("RECORD", ""), R"({"a":1,"b":"x"})");
    EXPECT_EQ(prefs().GetInt("NEVER_WRITTEN", -1), -1);
}

TEST_F(StartupTest, SaveControllerWaitTimerRestorePopupAndKeyPatterns) {
    boot();
    EXPECT_EQ(SaveController::waitTimer(), 0);
    app->advance(1.1);
    EXPECT_EQ(SaveController::waitTimer(), 1);
    app->advance(3);
    EXPECT_EQ(SaveController::waitTimer(), 1);  // raised once
    EXPECT_FALSE(SaveController::canSave());

    auto* popup = engine::GameObject::Find("SaveController")->GetComponent<SaveController>()->restorePopup.get();
    ASSERT_NE(popup, nullptr);
    popup->SetActive(true);
    auto* facade = engine::GameObject::Find("SaveController")->GetComponent<SaveController>();
    facade->dontRestore();
    EXPECT_TRUE(SaveController::canSave());
    EXPECT_FALSE(popup->activeSelf());

    engine::Log::ClearLines();
    facade->testRegex();
    std::vector<std::string> lines;
    for (auto& l : engine::Log::Lines()) lines.push_back(l.text);
    std::vector<std::string> want{"s: RIVALS_LAST_UPDATE", "!", "s: RIVAL_44_SCORE", "!", "s: userDataLocal", "!",
                                  "s: DAILY_DEALS_IDS", "!", "s: LAST_MATCHES", "!", "s: sdfsdTimer", "!",
                                  "s: RIVAL_sddd_FREQUENCY_UPDATE", "!vv"};
    EXPECT_EQ(lines, want);
}

}  // namespace
