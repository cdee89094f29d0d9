#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GRoot.h"
#include "game/core/LocalizationController.h"
#include "game/progression/RoomUI.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/ScreensWalk.h"
#include "tests/support/UiInput.h"

namespace {

constexpr int kEnglish = 10, kChinese = 40;

bool hasChinese(const std::string& text) {
    // any code point of the unified ideographs, U+4E00 to U+9FFF: three bytes from E4 B8 80 to E9 BF BF
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0xE4 && b <= 0xE9) return true;
    }
    return false;
}

// English words in a Chinese screen: two Latin letters in a row, but for the VIP that both write, the
// settings popup's event-group code ("ev_" and the group) and its version's channel, which are no words.
bool hasEnglish(const std::string& text) {
    if (text.rfind("版本号：", 0) == 0) return false;  // the version names the channel, a code
    int run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter) {
            run = 0;
            continue;
        }
        if (text.compare(i, 3, "VIP") == 0 || text.compare(i, 3, "ev_") == 0) {
            i += 2;
            continue;
        }
        if (++run >= 2) return true;
    }
    return false;
}

void toolkitTexts(const engine::GObject* o, std::vector<std::string>& out) {
    if (!o || !o->visible()) return;
    if (!o->text().empty()) out.push_back(o->text());
    if (auto* com = dynamic_cast<const engine::GComponent*>(o))
        for (int i = 0; i < com->numChildren(); ++i) toolkitTexts(com->GetChildAt(i), out);
}

class ScreenLanguageTest : public ui_test::ScreensWalk,
                           public ::testing::WithParamInterface<int> {};

// After a switch of language every screen and popup shows that language only: designed captions,
// the texts the game writes, and the toasts.
TEST_P(ScreenLanguageTest, EveryScreenShowsTheChosenLanguageOnly) {
    boot();
    // the board and a popup come up and go, then the language switches away and back: hidden
    // screens have shown the other language first
    UIController::instance()->showScreen("GameUI");
    app->advance(2);
    UIController::instance()->showScreen("RoomUI");
    app->advance(2);
    UIController::showPopup("EnergyPopup");
    app->advance(1);
    UIController::hidePopup("EnergyPopup");
    app->advance(1);
    const int language = GetParam();
    LocalizationController::setLanguage(language == kEnglish ? kChinese : kEnglish);
    app->advance(1);
    LocalizationController::setLanguage(language);
    auto foreign = [&](const std::string& text) { return language == kEnglish ? hasChinese(text) : hasEnglish(text); };
    int seen = 0;
    const auto check = [&](const std::string& where, engine::GameObject* root) {
        for (const engine::Text* text : shownTexts(root)) {
            ++seen;
            EXPECT_FALSE(foreign(text->visibleText()))
                << where << ": " << text->gameObject()->name() << " shows \"" << text->visibleText() << "\"";
        }
    };
    walk(check);
    EXPECT_GT(seen, 50);

    int windowTexts = 0;
    walkWindows([&](const std::string& where, engine::GComponent* view) {
        for (const engine::GTextField* text : shownTexts(view)) {
            ++windowTexts;
            EXPECT_FALSE(foreign(text->text())) << where << ": " << text->name << " shows \"" << text->text() << "\"";
        }
    });
    EXPECT_GT(windowTexts, 20);

    // a toast: the locked mini-games button says when it opens
    for (auto* button : {RoomUI::instance()->_ADPlayButton.get()}) {
        ASSERT_TRUE(testing_support::tapObject(*app, button->gameObject()));
        app->advance(0.3);
        std::vector<std::string> shown;
        toolkitTexts(&engine::GRoot::inst(), shown);
        ASSERT_FALSE(shown.empty()) << button->gameObject()->name() << " shows a toast";
        for (const auto& t : shown) EXPECT_FALSE(foreign(t)) << button->gameObject()->name() << "'s toast: " << t;
        app->advance(3);
    }
    walkTutorial(check);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLanguageTest, ::testing::Values(kEnglish, kChinese),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == kEnglish ? "English" : "Chinese");
                         });

}  // namespace
