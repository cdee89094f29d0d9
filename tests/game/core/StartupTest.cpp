#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Clocks.h"
#include "engine/device/SystemDialog.h"
#include "engine/input/Input.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/text/NumberParse.h"
#include "game/core/Loading.h"
#include "game/core/SaveController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using engine::AssetCatalog;
using engine::PublisherSdkStandIn;
using engine::SceneManager;
using engine::SystemDialog;

namespace {

class StartupTest : public testing_support::GameFixture {
protected:
    engine::Prefs& prefs() { return app->prefs(); }
    PublisherSdkStandIn& sdk() { return PublisherSdkStandIn::current(); }
    // Replaces the whole map, so a key left out is absent from the answer. It is set before the
    // scenes run, as the request goes out during them.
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
    // The start reports ordinary progress at Error level, so the level is part of the match. The
    // texts say that entering Loading is being recorded and that the check for a hot update
    // begins.
    EXPECT_TRUE(engine::Log::Contains("统计进入Loading", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("开始检测热更新", engine::LogLevel::Error));
    // the boot component outlives scene 1
    EXPECT_NE(engine::GameObject::Find("TestLoadJS"), nullptr);
    app->runFrames(5);  // the configuration answers a few frames later
    // Each default differs from the value sent (22 against 30, 15 against 12, 20 against 25), so a
    // value that was never stored would show up.
    EXPECT_EQ(prefs().GetInt("ADGameOpenLv", 22), 30);
    EXPECT_EQ(prefs().GetInt("EventOpenLv", 15), 12);
    EXPECT_EQ(prefs().GetInt("GashaponOpenLv", 20), 25);
}

TEST_F(StartupTest, RegisterTimeIsWrittenOnceAndAnEmptyOneCountsAsMissing) {
    start();
    // An offset other than zero is needed to tell local time from UTC; with zero both readings
    // would be 10:00.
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

    // The key still exists but holds no text, so a test for the key alone would not be enough to
    // get a new time written.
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
    // Spaces around a number are accepted, so ' 9 ' gives 9. A word, a fraction such as 1.5 and
    // 2147483648, one above the largest int, are not stored, and neither is a key missing from the
    // answer. A failed request stores nothing even though its values would parse.
    const Case cases[] = {
        {PublisherSdkStandIn::ConfigAnswer::Success, {{"ADGameOpenLv", "7"}, {"EventOpenLv", "soon"}, {"GashaponOpenLv", " 9 "}}, 7, -1, 9},
        {PublisherSdkStandIn::ConfigAnswer::Success, {{"ADGameOpenLv", "1.5"}, {"EventOpenLv", "2147483648"}}, -1, -1, -1},
        {PublisherSdkStandIn::ConfigAnswer::Failure, {{"ADGameOpenLv", "7"}, {"EventOpenLv", "8"}, {"GashaponOpenLv", "9"}}, -1, -1, -1},
        {PublisherSdkStandIn::ConfigAnswer::Never, {{"ADGameOpenLv", "7"}}, -1, -1, -1},
    };
    for (auto& c : cases) {
        // Must come before start(), or values stored by the previous case would still be there:
        // the 7 from the first case would appear where the second expects -1.
        std::filesystem::remove(savePath);
        start();
        sdk().configAnswer = c.answer;
        remoteValues(c.values);
        ASSERT_TRUE(runUntilScene("0_Main"));
        // Gives a late answer time to arrive; where none comes, the same wait shows that nothing
        // was stored.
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
    // The save file is kept this time, so the second run begins with 11 stored. Reading 15 at the
    // end would mean the bad value had removed it.
    start();
    remoteValues({{"EventOpenLv", "x"}});
    ASSERT_TRUE(runUntilScene("0_Main"));
    app->runFrames(5);
    EXPECT_EQ(prefs().GetInt("EventOpenLv", 15), 11);
}

TEST_F(StartupTest, CatalogUpdatesAreDownloadedWhenTheCheckFindsAny) {
    start();
    // Both catalogs go into a single update call, so one update is recorded with two names.
    AssetCatalog::script().updates = std::vector<std::string>{"content_1", "content_2"};
    ASSERT_TRUE(runUntilScene("0_Main"));
    EXPECT_EQ(AssetCatalog::record().updates, 1);
    EXPECT_EQ(AssetCatalog::record().updatedCatalogs, (std::vector<std::string>{"content_1", "content_2"}));
    EXPECT_TRUE(engine::Log::Contains("开始下载"));
    EXPECT_EQ(AssetCatalog::record().releases, 2);  // the check's handle and the update's
}

TEST_F(StartupTest, ZeroCatalogsOrAFailedStepGoStraightOn) {
    // 0 is a check that finds nothing, 1 a failed initialization and 2 a failed update of one
    // catalog. Only the last gets as far as asking for an update.
    for (auto fail : {0, 1, 2}) {
        std::filesystem::remove(savePath);
        start();
        AssetCatalog::script().updates = std::vector<std::string>{};
        if (fail == 1) AssetCatalog::script().initialize = AssetCatalog::Outcome::Fail;
        if (fail == 2) {
            AssetCatalog::script().updates = std::vector<std::string>{"c"};
            AssetCatalog::script().update = AssetCatalog::Outcome::Fail;
        }
        // The short limit shows that the start moves on promptly here; the test for steps that
        // never end allows 60 * 7.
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
        // An update is asked for only when the check lists a catalog, so one is needed to reach
        // this step.
        if (step == 2) {
            sc.updates = std::vector<std::string>{"c"};
            sc.update = AssetCatalog::Outcome::Never;
        }
        // Still being in Boot after these frames proves that the start really waits for the step
        // before giving up on it.
        app->runFrames(60);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Boot") << step;
        ASSERT_TRUE(runUntilScene("0_Main", 60 * 7)) << step;
        stop();
    }
}

// The back key asks the SDK's exit dialog where it has one: a question above everything, popups
// included, that takes every tap; cancel (or the back key again) leaves the game as it was, quit quits.
TEST_F(StartupTest, BackKeyAsksTheExitDialogWhichCancelsOrQuits) {
    boot();
    int quits = 0;
    // Runs for Quit but not for Cancel or the back key, as the counts below show.
    sdk().onExitDialog = [&] { ++quits; };
    auto back = [&] {
        engine::Input::TapKey(engine::KeyCode::Escape);
        app->runFrames(2);
    };
    // Taps the centre of the choice with this caption; the layout lists choices in the same order
    // as the dialog. It returns right after the tap, which may close the dialog the loop is
    // reading. A failed assertion leaves only this lambda, not the test.
    auto tapChoice = [&](const char* caption) {
        const auto* dialog = SystemDialog::Current();
        ASSERT_NE(dialog, nullptr);
        const auto layout = SystemDialog::LayoutOf(*dialog);
        for (std::size_t i = 0; i < dialog->choices.size(); ++i)
            if (dialog->choices[i].caption == caption) {
                testing_support::tap(*app, layout.choices[i].center());
                return;
            }
        FAIL() << "no choice " << caption;
    };

    back();
    EXPECT_EQ(sdk().exitDialogsOpened, 0) << "not where the SDK has none";
    EXPECT_FALSE(SystemDialog::IsShown());

    sdk().exitDialogSupported = true;
    UIController::showPopup("EnergyPopup");
    app->advance(0.5);
    engine::GameObject* popup = UIController::popups().find("EnergyPopup")->gameObject();
    ASSERT_TRUE(popup->activeInHierarchy());
    back();
    EXPECT_EQ(sdk().exitDialogsOpened, 1);
    ASSERT_TRUE(sdk().exitDialogShown());
    EXPECT_EQ(SystemDialog::Current()->title, "Quit the game?");
    // a tap on the popup's close button under the dialog does nothing
    engine::GameObject* close = popup->child("Tween/Header/CloseButton");
    ASSERT_NE(close, nullptr);
    testing_support::tapObject(*app, close);
    // The same half second is enough to close the popup further down, so its staying open here is
    // not due to too short a wait.
    app->advance(0.5);
    EXPECT_TRUE(popup->activeInHierarchy()) << "the dialog takes the taps";

    back();  // the back key cancels
    EXPECT_FALSE(sdk().exitDialogShown());
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(popup->activeInHierarchy()) << "the game as it was";

    engine::Input::PressKey(engine::KeyCode::Escape);  // held down, it asks once
    app->runFrames(10);
    engine::Input::ReleaseKey(engine::KeyCode::Escape);
    app->runFrames(1);
    // One from the first question and one from the held key; the back key that cancelled did not
    // open another.
    EXPECT_EQ(sdk().exitDialogsOpened, 2);
    tapChoice("Cancel");
    EXPECT_FALSE(sdk().exitDialogShown());
    EXPECT_EQ(quits, 0);
    testing_support::tapObject(*app, close);  // taps reach the game again
    app->advance(0.5);
    EXPECT_FALSE(popup->activeInHierarchy());

    back();
    tapChoice("Quit");
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(SystemDialog::IsShown());
}

// A save that could not be read is kept aside and a new game starts; the window says so, with where
// the old save was kept, until the player taps it away.
TEST_F(StartupTest, ADamagedSaveIsNamedInTheWindowUntilTappedAway) {
    { std::ofstream(savePath, std::ios::binary) << "this is no save at all, just words in a file"; }
    // The block above has closed the stream, so the whole text is on disk before the start reads
    // it.
    boot();
    ASSERT_TRUE(app->saveOpened().recovered);
    const auto* notice = SystemDialog::Current();
    ASSERT_NE(notice, nullptr);
    const std::string said = SystemDialog::MessageText(*notice);
    EXPECT_NE(said.find(app->saveOpened().movedTo), std::string::npos) << said;
    EXPECT_NE(said.find("A new game starts now."), std::string::npos) << said;
    app->advance(3);
    EXPECT_TRUE(SystemDialog::IsShown()) << "it stays until tapped away";
    testing_support::tap(*app, SystemDialog::LayoutOf(*notice).choices.at(0).center());
    EXPECT_FALSE(SystemDialog::IsShown());

    restart();  // the new save reads: no notice
    EXPECT_FALSE(SystemDialog::IsShown());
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
    // Compared without a tolerance, so the stored form has to keep the full precision of the
    // float.
    EXPECT_EQ(prefs().GetFloat("RATIO", 0), 0.1f);
    engine::DateTime d;
    // The date is kept as text, so ToString and TryParse have to agree. The default is another
    // date, so a lost key fails the comparison below.
    ASSERT_TRUE(engine::DateTime::TryParse(prefs().GetString("DATE", "2021-01-01"), d));
    EXPECT_EQ(d, engine::DateTime(2026, 12, 26, 4, 12, 31));
    EXPECT_EQ(prefs().GetString("IDS", ""), "1,2,3");
    // HasKey is needed here, because GetString with an empty default would give the same result
    // for a missing key.
    EXPECT_TRUE(prefs().HasKey("EMPTY_IDS"));
    EXPECT_EQ(prefs().GetString("RECORD", ""), R"({"a":1,"b":"x"})");
    EXPECT_EQ(prefs().GetInt("NEVER_WRITTEN", -1), -1);
}

TEST_F(StartupTest, SaveControllerWaitTimerRestorePopupAndKeyPatterns) {
    boot();
    EXPECT_EQ(SaveController::waitTimer(), 0);
    // Just past one second the value goes from 0 to 1; three more seconds must not raise it again.
    app->advance(1.1);
    EXPECT_EQ(SaveController::waitTimer(), 1);
    app->advance(3);
    EXPECT_EQ(SaveController::waitTimer(), 1);  // raised once
    EXPECT_FALSE(SaveController::canSave());

    auto* popup = engine::GameObject::Find("SaveController")->GetComponent<SaveController>()->restorePopup.get();
    ASSERT_NE(popup, nullptr);
    // Shown by hand, so that dontRestore() has a popup to hide. The same call also has to turn
    // canSave() from false to true.
    popup->SetActive(true);
    auto* facade = engine::GameObject::Find("SaveController")->GetComponent<SaveController>();
    facade->dontRestore();
    EXPECT_TRUE(SaveController::canSave());
    EXPECT_FALSE(popup->activeSelf());

    // The whole log is compared below, so lines from the start have to go first.
    engine::Log::ClearLines();
    facade->testRegex();
    std::vector<std::string> lines;
    for (auto& l : engine::Log::Lines()) lines.push_back(l.text);
    // Each key gives two lines, the key itself and then a mark. Seven keys make fourteen lines,
    // and only the last mark is '!vv'.
    std::vector<std::string> want{"s: RIVALS_LAST_UPDATE", "!", "s: RIVAL_44_SCORE", "!", "s: userDataLocal", "!",
                                  "s: DAILY_DEALS_IDS", "!", "s: LAST_MATCHES", "!", "s: sdfsdTimer", "!",
                                  "s: RIVAL_sddd_FREQUENCY_UPDATE", "!vv"};
    EXPECT_EQ(lines, want);
}

}  // namespace
