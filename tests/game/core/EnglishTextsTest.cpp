/*
 * Runs localization against two sources of English words: a small folder the tests write
 * themselves, and the texts shipped with the game. In the first fixture, start() builds an App on
 * that folder and sets the device language, controller() then loads the texts, and L::s looks keys
 * up. The save folder outlives each App, so a second start() acts as a restart with the stored
 * choice. The last test boots the whole game and checks task, item and reward titles through the
 * same lookup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/SystemLanguage.h"
#include "game/board/Item.h"
#include "game/core/L.h"
#include "game/core/LocalizationController.h"
#include "game/progression/Task.h"
#include "game/progression/TaskSlots.h"
#include "game/progression/TasksController.h"
#include "tests/support/GameFixture.h"

using engine::DeviceLanguage;
using engine::SystemLanguage;

namespace {

// A content folder of its own with English words for named keys and a German translation.
class EnglishTextsTest : public ::testing::Test {
protected:
    // The gaps are deliberate: empty_key has no text, and German lacks item_Coin_2, so a word left
    // over from English would show after the switch.
    void SetUp() override {
        write("English/Texts.txt", "task_title;Clear the clutter\nitem_Coin_2;Coin stack\nempty_key;\n");
        write("German/Texts.txt", "task_title;Aufraeumen\n");
    }
    void write(const std::string& path, const std::string& text) {
        auto file = content.path() / "Resources" / "Localization" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // The old App goes first, since the new one opens the same save.db. Call controller() after
    // this, when the device language is set.
    void start(SystemLanguage device) {
        app.reset();
        auto options = testing_support::quietOptions(saves.file("save.db"));
        options.contentDir = content.path().string();
        app = std::make_unique<engine::App>(options);
        DeviceLanguage::Set(device);
    }
    static LocalizationController* controller() {
        return engine::GameObject::Create("LocalizationController")->AddComponent<LocalizationController>();
    }

    // Declared before app, so both folders are destroyed after it and stay in place while it shuts
    // down.
    testing_support::TempDir content, saves;
    std::unique_ptr<engine::App> app;
};

TEST_F(EnglishTextsTest, EnglishShowsTheWordsOfNamedKeysAndEveryOtherKeyAsItStands) {
    start(SystemLanguage::English);
    auto* c = controller();
    // English counts as the default only when it has no texts of its own; here the folder exists.
    EXPECT_FALSE(LocalizationController::isDefault());
    const std::pair<const char*, const char*> cases[] = {
        {"task_title", "Clear the clutter"},
        {"item_Coin_2", "Coin stack"},
        {"empty_key", "empty_key"},  // an empty text shows the key
        {"Collect", "Collect"},      // a key that is its own English text needs no entry
        {"", ""},
    };
    for (auto& [key, text] : cases) EXPECT_EQ(L::s(key), text) << key;

    // Over to German and back: English gets its own words again, nothing of German stays.
    c->changeLanguage(5);
    EXPECT_EQ(L::s("task_title"), "Aufraeumen");
    EXPECT_EQ(L::s("item_Coin_2"), "item_Coin_2");
    // changeLanguage takes a position in the settings list, while the stored value is the
    // SystemLanguage number: position 0 is saved as 10.
    c->changeLanguage(0);
    EXPECT_FALSE(LocalizationController::isDefault());
    EXPECT_EQ(L::s("task_title"), "Clear the clutter");
    EXPECT_EQ(L::s("item_Coin_2"), "Coin stack");
    EXPECT_EQ(app->prefs().GetInt("LANGUAGE", -1), 10);

    // The choice survives a restart.
    start(SystemLanguage::German);
    // The device now says German, but the stored 10 wins.
    controller();
    EXPECT_EQ(L::s("task_title"), "Clear the clutter");
}

TEST_F(EnglishTextsTest, EnglishWithoutAFolderShowsTheKeys) {
    std::filesystem::remove_all(content.path() / "Resources" / "Localization" / "English");
    start(SystemLanguage::English);
    controller();
    EXPECT_TRUE(LocalizationController::isDefault());
    EXPECT_EQ(L::s("task_title"), "task_title");
    LocalizationController::setLanguage(15);  // German
    LocalizationController::setLanguage(10);  // and back
    EXPECT_TRUE(LocalizationController::isDefault());
    // German was loaded in between, so an empty table shows that the switch back cleared it.
    EXPECT_TRUE(LocalizationController::texts().empty());
    EXPECT_EQ(L::s("task_title"), "task_title");
}

class EnglishGameTextsTest : public testing_support::GameFixture {};

// The game on an English device shows the shipped English words, never a named key.
TEST_F(EnglishGameTextsTest, TaskAndItemTitlesShowTheirEnglishWords) {
    boot();
    ASSERT_EQ(LocalizationController::language(), 10);
    std::map<std::string, std::string> english;
    std::ifstream in(std::filesystem::path(MERGE_CONTENT_DIR) / "Resources/Localization/English/Texts.txt");
    for (std::string line; std::getline(in, line);) {
        // The file may have CR LF line ends; a CR left on would become part of the expected text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto semi = line.find(';');
        if (semi == std::string::npos || semi == 0) continue;
        const std::string text = line.substr(semi + 1);
        // Two kinds of text are left out because L::s doesn't return them as written: an empty one
        // shows its key, and a backslash-n comes back as a real line break.
        if (!text.empty() && text.find("\\n") == std::string::npos) english[line.substr(0, semi)] = text;
    }
    // Without this, a file that failed to open would let the loop below pass with nothing checked.
    ASSERT_FALSE(english.empty());
    for (const auto& [key, text] : english) EXPECT_EQ(L::s(key), text) << key;

    // Counts the tasks really checked, so that a list with no titles can't pass.
    int titled = 0;
    for (Task* task : TasksController::tasks()) {
        if (!task || task->title.empty()) continue;
        ++titled;
        const TaskSlots::Texts shown = TaskSlots::texts(*task);
        // A title is a named key here, so seeing it unchanged means the lookup found no words.
        EXPECT_NE(shown.title, task->title) << task->id << " shows its key";
        for (const ItemCount& row : task->itemsCount)
            if (row.item && !row.item->title.empty()) {
                EXPECT_NE(L::s(row.item->title), row.item->title) << row.item->id << " shows its key";
            }
        for (const Item* reward : task->rewards)
            if (reward && !reward->title.empty()) {
                EXPECT_NE(L::s(reward->title), reward->title) << reward->id << " shows its key";
            }
    }
    EXPECT_GT(titled, 0);
}

}  // namespace
