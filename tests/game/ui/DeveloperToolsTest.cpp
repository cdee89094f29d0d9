/*
 * Drives the developer panel through simulated taps and then reads the result on three sides: the
 * row's widgets, the stored preferences and the static state of the controllers. The tests boot
 * the game with the cheat flag set, prepare the analytics groups and preferences, and open the
 * panel last, so that its rows are built from the prepared data. Frames have to run between
 * opening the panel and reading a row. Preferences, groups and audio switches are shared with the
 * running game, so the order of the steps within a test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/AudioController.h"
#include "game/core/InitData.h"
#include "game/progression/RoomUI.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/DebuggingUI.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "game/ui/ViewTotalFPS.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using engine::GameObject;

namespace {

// The developer panel of a cheat build, opened from the room screen's debug buttons.
class DeveloperToolsTest : public testing_support::GameFixture {
protected:
    // The flag is set between start() and the arrival at the main scene, so the room screen is
    // built with it already in force. A failed ASSERT leaves this helper alone; the calling test
    // carries on.
    void bootCheating(bool cheat = true) {
        start();
        InitData::SetCheat(cheat);
        ASSERT_TRUE(runUntilScene("0_Main"));
        app->advance(1);
    }
    // A missing debug panel gives null instead of a crash, which lets a test ask for the button in
    // a build that has none.
    static GameObject* devButton() {
        GameObject* panel = RoomUI::instance()->gameObject()->child("RightButtons/DebugPanel");
        return panel ? panel->child("DevButton") : nullptr;
    }
    void openPanel() {
        ASSERT_TRUE(testing_support::tapObject(*app, devButton()));
        app->advance(0.5);
        ASSERT_TRUE(panel()->activeSelf());
    }
    // Dereferences the popup without a check, so it is for tests that booted with cheats; without
    // them the lookup gives null.
    static GameObject* panel() { return UIController::popups().find("DebuggingPopup")->gameObject(); }
    static GameObject* rows() { return panel()->child("Tween/Rows"); }
    static DebuggingUI* row(int i) { return rows()->child(i)->GetComponent<DebuggingUI>(); }
    static GameObject* part(const std::string& path) { return panel()->child("Tween/" + path); }
};

TEST_F(DeveloperToolsTest, OnlyACheatBuildHasThePanel) {
    bootCheating(false);
    EXPECT_EQ(devButton(), nullptr);
    EXPECT_EQ(UIController::popups().find("DebuggingPopup"), nullptr);
}

TEST_F(DeveloperToolsTest, TheRowsAreTheAnalyticsGroupsAndTheirButtonCyclesAndStoresTheValue) {
    bootCheating();
    auto& groups = AnalyticsController::instance()->abGroups;
    groups.push_back({"UG_TEST", ABGroupState::Started, false, {0, 1, 2}, {0.3f, 0.3f, 0.4f}});
    // The stored value is the last of 0, 1, 2, so the first tap on the button has to wrap round to
    // 0 and the second gives 1.
    app->prefs().SetInt("UG_TEST", 2);
    openPanel();
    app->runFrames(2);
    // Three groups exist after the boot and the pushed one is the fourth, which is why its row has
    // index 3.
    ASSERT_EQ(groups.size(), 4u);
    // The panel holds a fixed set of rows and switches off those beyond the groups: with four
    // groups, rows 0 to 3 are active and the rest are not.
    for (std::size_t i = 0; i < rows()->childCount(); ++i)
        EXPECT_EQ(rows()->child(static_cast<int>(i))->activeSelf(), i < groups.size()) << i;
    DebuggingUI* test = row(3);
    EXPECT_EQ(test->titleText->text, "UG_TEST");
    EXPECT_EQ(test->minValue, 0);
    EXPECT_EQ(test->maxValue, 2);
    EXPECT_EQ(test->valueText->text, "2");

    GameObject* next = rows()->child(3)->child("NextButton");
    testing_support::tapObject(*app, next);
    EXPECT_EQ(test->valueText->text, "0") << "after the last value, the first";
    EXPECT_EQ(app->prefs().GetInt("UG_TEST", -1), 0);
    EXPECT_EQ(DebuggingUI::groups().at("UG_TEST"), 0);
    testing_support::tapObject(*app, next);
    EXPECT_EQ(app->prefs().GetInt("UG_TEST", -1), 1);

    // the frame counter counts a second of frames
    app->advance(2.2);
    // rfind with start position 0 can match at the very beginning only, so a result of 0 means the
    // text starts with this prefix.
    EXPECT_EQ(part("Switches/Fps")->GetComponent<engine::Text>()->text.rfind("Total Frame:", 0), 0u);
    // its X closes it
    testing_support::tapObject(*app, part("Header/CloseButton"));
    app->advance(0.5);
    EXPECT_FALSE(panel()->activeSelf());
}

TEST_F(DeveloperToolsTest, WithoutGroupsThePanelShowsNoRow) {
    bootCheating();
    // Emptied before the panel opens, because the rows are filled from this list.
    AnalyticsController::instance()->abGroups.clear();
    openPanel();
    app->runFrames(2);
    for (const auto& child : rows()->children()) EXPECT_FALSE(child->activeSelf());
}

TEST_F(DeveloperToolsTest, EraseAndReloadKeepsOnlyTheChosenGroupsAndStartsOver) {
    bootCheating();
    AnalyticsController::instance()->abGroups.push_back({"UG_TEST", ABGroupState::Started, false, {0, 1, 2}, {}});
    // Starts at 0 so that one tap gives 1, a value that differs both from the stored one and from
    // the -1 read for a missing key.
    app->prefs().SetInt("UG_TEST", 0);
    app->prefs().SetString("SOMETHING_ELSE", "erased");
    openPanel();
    app->runFrames(2);
    testing_support::tapObject(*app, rows()->child(3)->child("NextButton"));
    ASSERT_EQ(row(3)->valueText->text, "1");

    testing_support::tapObject(*app, part("EraseButton"));
    // Checked straight after the tap, before the game has reloaded: the other key is gone and the
    // chosen value is already back in the preferences.
    EXPECT_TRUE(DebuggingUI::reload());
    EXPECT_FALSE(app->prefs().HasKey("SOMETHING_ELSE"));
    EXPECT_EQ(app->prefs().GetInt("UG_TEST", -1), 1) << "the chosen value is stored again";
    EXPECT_TRUE(runUntilScene("0_Main", 900)) << "the game starts over from its boot scene";
    // Asked again after the restart, so that neither the boot nor the reload may bring the erased
    // key back or lose the choice.
    EXPECT_FALSE(app->prefs().HasKey("SOMETHING_ELSE"));
    EXPECT_EQ(app->prefs().GetInt("UG_TEST", -1), 1);
}

// A music button a clip: each plays its clip as the gameplay music, which stays silent while the
// music is switched off; the MAI switch sets the flag and keeps it.
TEST_F(DeveloperToolsTest, TheMusicButtonsPickTheGameplayClipAndTheMaiSwitchSetsTheFlag) {
    bootCheating();
    openPanel();
    const auto& clips = AudioController::musics();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(part("Music3"), nullptr) << "no button for a clip the folder does not hold";
    engine::AudioSource* music = AudioController::instance()->gameplayMusic.get();
    ASSERT_NE(music, nullptr);

    // The buttons are numbered from 1 and the clips from 0, so Music2 picks clips[1].
    testing_support::tapObject(*app, part("Music2"));
    EXPECT_EQ(music->clip, clips[1]);
    EXPECT_TRUE(music->isPlaying());

    AudioController::instance()->changeMusic();  // the player's music switch, off
    ASSERT_FALSE(AudioController::musicOn());
    // With the music off the clip still has to change, which shows that choosing and playing are
    // separate.
    testing_support::tapObject(*app, part("Music1"));
    EXPECT_EQ(music->clip, clips[0]);
    EXPECT_FALSE(music->isPlaying());

    EXPECT_FALSE(AnalyticsController::fromMAI());
    testing_support::tapObject(*app, part("Switches/FromMAI/Toggle"));
    EXPECT_TRUE(AnalyticsController::fromMAI());
    EXPECT_EQ(app->prefs().GetInt("FROM_MAI", 0), 1);
}

}  // namespace
