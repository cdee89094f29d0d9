#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/SystemLanguage.h"
#include "game/core/L.h"
#include "game/core/LocalizationController.h"
#include "engine/canvas/Text.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using engine::DeviceLanguage;
using engine::LogLevel;
using engine::SystemLanguage;

namespace {

constexpr int kEnglish = 10, kFrench = 14, kGerman = 15;

// A content folder of its own with German and French translations.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        write("German/2.txt",
              "\xEF\xBB\xBFHello;Hallo\r\n"
              "Play;Spielen;ignored\n"
              ";orphan\n"
              "NoSemicolon\n"
              "\n"
              "Empty;\n"
              "Two\\nLines;Zwei\\nZeilen\n"
              "Later;first");
        write("German/10.txt", "Later;second\r\n");  // after 2.txt in natural order
        write("French/Texts.txt", "Play;Jouer\n");
    }
    void write(const std::string& path, const std::string& text) {
        auto file = content.path() / "Resources" / "Localization" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    engine::App& start(SystemLanguage device) {
        app.reset();
        auto options = testing_support::quietOptions(saves.file("save.db"));
        options.contentDir = content.path().string();
        app = std::make_unique<engine::App>(options);
        DeviceLanguage::Set(device);
        return *app;
    }
    LocalizationController* controller() {
        return engine::GameObject::Create("LocalizationController")->AddComponent<LocalizationController>();
    }
    engine::Prefs& prefs() { return app->prefs(); }

    testing_support::TempDir content, saves;
    std::unique_ptr<engine::App> app;
};

TEST_F(LocalizationTest, FirstRunOnAGermanDeviceLoadsGermanWithoutStoringIt) {
    start(SystemLanguage::German);
    auto* c = controller();
    EXPECT_EQ(LocalizationController::instance(), c);
    EXPECT_FALSE(LocalizationController::isDefault());
    EXPECT_EQ(c->settingsIndex(), 5);
    EXPECT_FALSE(prefs().HasKey("LANGUAGE"));
    EXPECT_TRUE(engine::Log::Contains("Language: German", LogLevel::Info));
    EXPECT_TRUE(engine::Log::Contains("isDefault: False", LogLevel::Info));

    const std::pair<const char*, const char*> cases[] = {
        {"Hello", "Hallo"},                   // byte-order mark and CR dropped
        {"Play", "Spielen"},                  // fields after the second ignored
        {"Empty", "Empty"},                   // an empty text shows the key
        {"Two\nLines", "Zwei\nZeilen"},       // backslash-n is a line break, in keys too
        {"Later", "second"},                  // a later file wins
        {"NoSemicolon", "NoSemicolon"},
        {"", ""},
        {"Unknown key", "Unknown key"},
    };
    for (auto& [key, text] : cases) EXPECT_EQ(L::s(key), text) << key;
    EXPECT_EQ(LocalizationController::texts().count(""), 0u);
    EXPECT_TRUE(
        engine::Log::Contains("Localization/German/2 line 4 has no \";\" and is skipped", LogLevel::Warning));
}

TEST_F(LocalizationTest, SwitchingLanguagesKeepsOnlyTheNewOnesTexts) {
    start(SystemLanguage::German);
    auto* c = controller();
    ASSERT_EQ(L::s("Hello"), "Hallo");

    c->changeLanguage(6);  // French
    EXPECT_EQ(prefs().GetInt("LANGUAGE", -1), kFrench);
    EXPECT_EQ(L::s("Play"), "Jouer");
    EXPECT_EQ(L::s("Hello"), "Hello");  // nothing of German is left over

    prefs().DeleteKey("LANGUAGE");
    c->changeLanguage(6);  // the current one: nothing happens
    c->changeLanguage(11);
    c->changeLanguage(-1);
    EXPECT_FALSE(prefs().HasKey("LANGUAGE"));
    EXPECT_EQ(L::s("Play"), "Jouer");

    c->changeLanguage(0);  // English
    EXPECT_EQ(prefs().GetInt("LANGUAGE", -1), kEnglish);
    EXPECT_TRUE(LocalizationController::isDefault());
    EXPECT_TRUE(LocalizationController::texts().empty());
    EXPECT_EQ(L::s("Play"), "Play");

    // a language without translations shows the keys, though it is not the default
    LocalizationController::setLanguage(static_cast<int>(SystemLanguage::Polish));
    EXPECT_FALSE(LocalizationController::isDefault());
    EXPECT_EQ(L::s("Play"), "Play");
}

TEST_F(LocalizationTest, TheLanguageButtonStepsThroughTheShippedLanguagesOnly) {
    start(SystemLanguage::English);
    auto* c = controller();
    c->nextLanguage();  // past Russian and the Chinese, which this content lacks
    EXPECT_EQ(LocalizationController::language(), kGerman);
    EXPECT_EQ(L::s("Hello"), "Hallo");
    c->nextLanguage();
    EXPECT_EQ(LocalizationController::language(), kFrench);
    c->nextLanguage();  // back round to English after the last
    EXPECT_EQ(prefs().GetInt("LANGUAGE", -1), kEnglish);
    EXPECT_EQ(L::s("Play"), "Play");
}

TEST_F(LocalizationTest, TheStoredChoiceWinsOverTheDeviceAfterARestart) {
    start(SystemLanguage::German);
    controller()->changeLanguage(6);
    start(SystemLanguage::German);
    EXPECT_EQ(LocalizationController::language(), kFrench);
    auto* c = controller();
    EXPECT_EQ(c->settingsIndex(), 6);
    EXPECT_EQ(L::s("Play"), "Jouer");
}

TEST_F(LocalizationTest, ADamagedStoredLanguageFallsBackToTheDevice) {
    start(SystemLanguage::German);
    prefs().SetInt("LANGUAGE", 99);
    EXPECT_EQ(LocalizationController::language(), kGerman);
    start(SystemLanguage::German);
    prefs().SetString("LANGUAGE", "French");
    EXPECT_EQ(LocalizationController::language(), kGerman);
}

TEST_F(LocalizationTest, EnglishAndUnlistedLanguagesLoadNothingAndLeaveTheListAlone) {
    start(SystemLanguage::English);
    auto* english = controller();
    EXPECT_TRUE(LocalizationController::isDefault());
    EXPECT_EQ(english->settingsIndex(), 0);
    EXPECT_TRUE(engine::Log::Contains("isDefault: True", LogLevel::Info));

    start(SystemLanguage::Japanese);  // no folder, not in the settings list
    auto* japanese = controller();
    EXPECT_TRUE(LocalizationController::isDefault());
    EXPECT_EQ(japanese->settingsIndex(), -1);
    EXPECT_TRUE(engine::Log::Contains("Language: Japanese", LogLevel::Info));
}

// A key is English (a named key or the English text), or a text the game gives in Chinese, which
// Chinese shows as it stands and English translates.
TEST(LocalizationContent, ChineseTranslatesEveryKeyOfTheEnglishList) {
    auto keysOf = [](const char* language) {
        std::ifstream in(std::filesystem::path(MERGE_CONTENT_DIR) / "Resources/Localization" / language /
                         "Texts.txt");
        std::set<std::string> keys;
        for (std::string line; std::getline(in, line);)
            if (auto semi = line.find(';'); semi != std::string::npos) keys.insert(line.substr(0, semi));
        return keys;
    };
    // English may carry emoji; a Chinese key has an ideograph (lead bytes E4 to E9)
    auto written = [](const std::string& key) {
        return std::none_of(key.begin(), key.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b >= 0xE4 && b <= 0xE9;
        });
    };
    auto english = keysOf("English");
    for (auto unit : {"d", "h", "m", "s"}) EXPECT_EQ(english.count(unit), 1u) << unit;
    std::set<std::string> englishKeys, chineseKeys;
    for (const auto& key : english) (written(key) ? englishKeys : chineseKeys).insert(key);
    EXPECT_EQ(keysOf("ChineseSimplified"), englishKeys);

    engine::App app(testing_support::quietOptions());
    DeviceLanguage::Set(SystemLanguage::ChineseSimplified);
    engine::GameObject::Create("LocalizationController")->AddComponent<LocalizationController>();
    for (auto& key : englishKeys) EXPECT_NE(L::s(key), key) << key;
    for (auto& key : chineseKeys) EXPECT_EQ(L::s(key), key) << key;
}

// Chinese calls each thing by one word wherever it appears, the word of the item names.
TEST(LocalizationContent, ChineseCallsEachThingByOneWord) {
    struct Word {
        const char* used;
        const char* stray;
    };
    const Word words[] = {{"能量", "体力"}, {"宝石", "钻石"}};
    std::ifstream in(std::filesystem::path(MERGE_CONTENT_DIR) / "Resources/Localization/ChineseSimplified/Texts.txt");
    std::map<std::string, int> uses;
    for (std::string line; std::getline(in, line);) {
        const std::string text = line.substr(line.find(';') + 1);
        for (const Word& word : words) {
            EXPECT_EQ(text.find(word.stray), std::string::npos) << line;
            if (text.find(word.used) != std::string::npos) ++uses[word.used];
        }
    }
    for (const Word& word : words) EXPECT_GT(uses[word.used], 0) << word.used;
}

// The loader keeps a line's text only up to a second ";" and a later line of a key over an earlier one,
// both without a word: a shipped line holds one key and one text, and no key comes twice.
TEST(LocalizationContent, EveryShippedLineIsOneKeyWithOneText) {
    for (const char* language : {"English", "ChineseSimplified"}) {
        SCOPED_TRACE(language);
        std::ifstream in(std::filesystem::path(MERGE_CONTENT_DIR) / "Resources/Localization" / language /
                         "Texts.txt");
        std::set<std::string> keys;
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            if (line.empty() || line == "\r") continue;
            EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 1) << "line " << lineNo << ": " << line;
            EXPECT_TRUE(keys.insert(line.substr(0, line.find(';'))).second) << "line " << lineNo << ": " << line;
        }
        EXPECT_GT(keys.size(), 100u);
    }
}

class LocalizationBootTest : public testing_support::GameFixture {};

TEST_F(LocalizationBootTest, TheMainSceneHoldsTheControllerAndTheChoiceSurvivesARestart) {
    boot();
    auto* c = LocalizationController::instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject()->name(), "LocalizationController");
    c->changeLanguage(3);  // ChineseSimplified
    EXPECT_EQ(L::s("s"), "秒");
    restart();
    EXPECT_EQ(LocalizationController::language(), 40);
    EXPECT_EQ(L::s("s"), "秒");
}

// The player switches language from the settings: its button names the language shown and takes the
// popup's own texts along; a restart keeps the choice.
TEST_F(LocalizationBootTest, TheSettingsLanguageButtonSwitchesBetweenEnglishAndChinese) {
    boot();
    UIController::showPopup("SettingsPopup");
    app->advance(0.6);
    engine::GameObject* panel = UIController::popups().find("SettingsPopup")->tween.get();
    engine::GameObject* button = panel->child("LanguageButton");
    ASSERT_NE(button, nullptr);
    auto caption = [&button] { return button->GetComponentInChildren<engine::Text>()->text; };
    EXPECT_EQ(caption(), "Language: English");
    ASSERT_TRUE(testing_support::tapObject(*app, button));
    app->advance(0.2);
    EXPECT_EQ(LocalizationController::language(), 40);
    EXPECT_EQ(caption(), "语言：简体中文");
    EXPECT_EQ(panel->child("SoundButton")->child("Enable")->GetComponent<engine::Text>()->text, "音效：开");
    restart();
    EXPECT_EQ(LocalizationController::language(), 40);
    UIController::showPopup("SettingsPopup");
    app->advance(0.6);
    button = UIController::popups().find("SettingsPopup")->tween->child("LanguageButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(testing_support::tapObject(*app, button));
    app->advance(0.2);
    EXPECT_EQ(LocalizationController::language(), 10);
    EXPECT_EQ(caption(), "Language: English");
}

}  // namespace
