/*
 * Drives the mini-game menu and the three games behind it with taps, swipes and the back key, and
 * checks what stays on screen afterwards. Both fixtures build on MiniGamesTest, whose SetUp leaves
 * the room screen standing before a test body runs. The menu tests cover tap blocking, closing and
 * the language of the texts, while the parameterised test plays a game part way, restarts, and
 * plays it again. Games are reached through the menu, so a window is closed before the next one is
 * opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/core/SceneManager.h"
#include "engine/device/SystemLanguage.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GButton.h"
#include "engine/toolkit/GTextField.h"
#include "game/core/LocalizationController.h"
#include "game/progression/RoomUI.h"
#include "game/ui/BaseSprite.h"
#include "game/ui/UIController.h"
#include "tests/game/minigames/MiniGamesFixture.h"
#include "tests/support/UiInput.h"

using engine::GComponent;
using engine::GObject;

namespace {

class MiniGameMenuTest : public minigames_test::MiniGamesTest {};

TEST_F(MiniGameMenuTest, TheMenuKeepsTheRoomScreenFromTapsAndClosesByItsXOrTheBackKey) {
    openMenu();
    GComponent* menu = window(kMenu);
    // Where the room screen's Play button lies, below the menu's shade.
    ASSERT_TRUE(testing_support::tapObject(*app, RoomUI::instance()->_playButton->gameObject()));
    app->advance(1);
    EXPECT_TRUE(RoomUI::instance()->gameObject()->activeInHierarchy()) << "the board did not open behind it";
    // The same pointer shows that the tap neither closed the menu nor put another in its place.
    EXPECT_EQ(window(kMenu), menu);

    ASSERT_TRUE(testing_support::tapGObject(*app, menu->GetChild("cloBtn")));
    EXPECT_EQ(window(kMenu), nullptr);
    EXPECT_TRUE(roomView()->activeSelf()) << "closing the menu leaves the room alone";

    auto& sdk = engine::PublisherSdkStandIn::current();
    sdk.exitDialogSupported = true;
    // Counted before the key is pressed, so the checks below measure only the change: none while
    // the menu is open, one more once it is gone.
    const int exitDialogs = sdk.exitDialogsOpened;
    openMenu();
    engine::Input::TapKey(engine::KeyCode::Escape);
    app->runFrames(2);
    EXPECT_EQ(window(kMenu), nullptr);
    EXPECT_EQ(sdk.exitDialogsOpened, exitDialogs) << "the menu took the back key";
    EXPECT_TRUE(roomView()->activeSelf());
    engine::Input::TapKey(engine::KeyCode::Escape);
    app->runFrames(2);
    EXPECT_EQ(sdk.exitDialogsOpened, exitDialogs + 1) << "without the menu it reaches the exit dialog";
}

// Every text of a window and its pages, the ones not shown yet included.
void textsOf(GObject* o, std::vector<std::string>& out) {
    if (auto* field = o->asTextField()) out.push_back(field->text());
    // A titled button can give its text twice, here and again through a child text field; that is
    // harmless, since the strings are checked one by one.
    if (auto* button = o->asButton(); button && !button->title().empty()) out.push_back(button->title());
    if (auto* com = o->asCom())
        for (GObject* c : com->children()) textsOf(c, out);
}

bool hasLatinLetters(const std::string& text) {
    // The cast matters because isalpha is undefined for negative values other than EOF, and the
    // bytes of a Chinese character are negative where char is signed.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}
bool hasWideCharacters(const std::string& text) {
    // ★ is a symbol both languages show; anything else beyond ASCII is Chinese here
    std::string rest = text;
    // The star itself takes three bytes of 0x80 or more in UTF-8, so it is removed whole before
    // the bytes are tested: "★5" leaves "5" and counts as plain.
    for (auto at = rest.find("★"); at != std::string::npos; at = rest.find("★"))
        rest.erase(at, std::string("★").size());
    return std::any_of(rest.begin(), rest.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

TEST_F(MiniGameMenuTest, EveryTextOfTheMenuAndTheGamesIsInThePlayersLanguage) {
    struct Language {
        int code;
        const char* menuTitle;
    };
    for (const Language& language :
         {Language{LocalizationController::kEnglish, "Mini-games"},
          Language{static_cast<int>(engine::SystemLanguage::ChineseSimplified), "小游戏"}}) {
        SCOPED_TRACE(language.menuTitle);
        LocalizationController::setLanguage(language.code);
        const bool chinese = language.code != LocalizationController::kEnglish;
        auto check = [&](GComponent* win) {
            ASSERT_NE(win, nullptr);
            std::vector<std::string> texts;
            textsOf(win, texts);
            for (const auto& t : texts) {
                if (t == "X" || t.empty()) continue;  // the close buttons' mark
                EXPECT_EQ(t.find('_'), std::string::npos) << "a key shows: " << t;
                // Each language forbids the other's characters: Latin letters under Chinese, wide
                // ones under English. A text such as "3/5" passes under both.
                EXPECT_EQ(chinese ? hasLatinLetters(t) : hasWideCharacters(t), false) << t;
            }
        };
        openMenu();
        EXPECT_EQ(window(kMenu)->GetChild("title")->text(), language.menuTitle);
        check(window(kMenu));
        ASSERT_TRUE(testing_support::tapGObject(*app, window(kMenu)->GetChild("cloBtn")));
        for (auto [button, url] :
             {std::pair{"btn2D", k2D}, std::pair{"btn3D", k3D}, std::pair{"btn3D2", kMerge}}) {
            openGame(button);
            // The url is copied into a capture of its own because a lambda cannot capture a
            // structured binding before C++20.
            ASSERT_TRUE(runUntil([url = url] { return window(url) != nullptr; }, 2)) << button;
            check(window(url));
            engine::Input::TapKey(engine::KeyCode::Escape);
            app->runFrames(3);
            EXPECT_EQ(window(url), nullptr) << button;
        }
    }
}

// Each game, stopped in the middle of its round by a restart: nothing of it is left, nothing was
// stored, and it opens again from its start.
struct RestartCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* button;
    const char* url;
};
// GoogleTest finds this by argument lookup and prints the case by name instead of as raw bytes.
void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.name;
}

class MiniGameRestartTest : public minigames_test::MiniGamesTest,
                            public testing::WithParamInterface<RestartCase> {
protected:
    GObject* cell(GComponent* win, int p) { return child(win, "Board/cell" + std::to_string(p)); }
    // Opens the game and plays it up to its first target line or goal.
    GComponent* openAndPlayAWhile() {
        // Failures are recorded with EXPECT because ASSERT cannot be used in a function that
        // returns a value; a missing window or board gives null, which the caller asserts on.
        openGame(GetParam().button);
        EXPECT_TRUE(runUntil([] { return window(GetParam().url) != nullptr; }, 2));
        GComponent* win = window(GetParam().url);
        GComponent* board = win ? child(win, "Board")->asCom() : nullptr;
        const bool merge = std::string(GetParam().button) == "btn3D2";
        // a swap board stands once its last cell shows puzzle 0's piece; the merge board once it shows
        EXPECT_TRUE(board && runUntil(
                                 [&] {
                                     return win->visible() && board->visible() &&
                                            (merge || pageOf(cell(win, 8), "c1") == 2);
                                 },
                                 4));
        if (!board) return nullptr;
        app->advance(0.5);
        if (merge) {
            // two type-0 pieces merge: the round is under way
            testing_support::drag(*app, testing_support::screenCentreOf(*cell(win, 0)),
                                  testing_support::screenCentreOf(*cell(win, 2)), 10);
            EXPECT_FALSE(cell(win, 0)->visible());
        } else {
            // Cell 6 trades with 7 on its right, which completes the column 0, 3, 6, so cell 0
            // must vanish with the line.
            swipe(cell(win, 6), {120, 0});  // puzzle 0's target line
            app->advance(1.5);
            EXPECT_FALSE(cell(win, 0)->visible());
        }
        return win;
    }
};

TEST_P(MiniGameRestartTest, ARestartInTheMiddleOfARoundLeavesNothingAndTheGameStartsAfresh) {
    const engine::Color light = engine::RenderSettings::ambientLight();
    app->runFrames(1);
    // Listed before the game opens, as the ambient light is read, so a key the round added or a
    // light it left changed shows after the restart.
    const std::vector<std::string> keys = app->prefs().keys();
    ASSERT_NE(openAndPlayAWhile(), nullptr);
    EXPECT_FALSE(roomView()->activeSelf());

    restart();
    waitForRoom();
    EXPECT_EQ(window(GetParam().url), nullptr);
    EXPECT_EQ(BaseSprite::openCount(), 0);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("AdScene"), nullptr);
    EXPECT_EQ(engine::RenderSettings::ambientLight(), light);
    EXPECT_TRUE(roomView()->activeSelf());
    EXPECT_EQ(app->prefs().keys(), keys) << "the mini-games store nothing";

    GComponent* again = openAndPlayAWhile();
    ASSERT_NE(again, nullptr) << "it opens from its start and plays as before";
    ASSERT_TRUE(testing_support::tapGObject(*app, child(again, "cloBtn")));
    app->runFrames(2);
    EXPECT_TRUE(roomView()->activeSelf());
}

// The urls are spelled out because the fixture's constants are protected and out of reach at
// namespace scope; they must match k2D, k3D and kMerge.
INSTANTIATE_TEST_SUITE_P(
    EachGame, MiniGameRestartTest,
    testing::Values(RestartCase{"Nursery2D", "btn2D", "ui://ADPlayUI/ADPlayUI2D"},
                    RestartCase{"Cabin3D", "btn3D", "ui://ADPlayUI/ADPlayUI"},
                    RestartCase{"KitchenDragMerge", "btn3D2", "ui://ADPlayUI/ADPlayUI3"}),
    [](const testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

}  // namespace
