/*
 * Checks loading shared assets from files under Resources, singly by path or by folder, into a
 * plain struct or a TextAsset. Each test writes files to a temporary directory and starts an App
 * on it; the loader then finds files by extensionless path, converts them and keeps the result for
 * later loads. That cache lasts until UnloadAll or the end of the run, and changes made to a
 * loaded asset last as long.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "tests/support/GameFixture.h"

namespace {

struct Piece {
    std::string id;
    int level = 0;
};
// The json library finds this by argument type. at throws when "id" is missing, which makes such a
// file fail to load, while a missing level just becomes 0.
void from_json(const nlohmann::json& j, Piece& p) {
    j.at("id").get_to(p.id);
    p.level = j.value("level", 0);
}

class ResourcesTest : public ::testing::Test {
protected:
    void write(const std::string& rel, const std::string& text) {
        auto p = dir.path() / "Resources" / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    engine::App& start() {
        auto o = testing_support::quietOptions();
        o.contentDir = dir.path().string();
        app = std::make_unique<engine::App>(o);
        return *app;
    }
    // Outlives app, which is declared after it and so destroyed first.
    testing_support::TempDir dir;
    std::unique_ptr<engine::App> app;
};

TEST_F(ResourcesTest, LoadAllGoesByNaturalOrderOfFileNamesAndSkipsWhatDoesNotRead) {
    write("Items/Coin_10.json", R"({"id":"Coin_10"})");
    write("Items/Coin_2.json", R"({"id":"Coin_2"})");
    // Subfolders are searched too, and the order goes by file name alone: Coin_3 lands between
    // Coin_2 and Coin_10 despite its folder.
    write("Items/chains/Coin_3.json", R"({"id":"Coin_3"})");
    write("Items/Coin_1.json", R"({"id":"Coin_1"})");
    write("Items/Gem_1.json", R"({"id":"Gem_1","level":1})");
    write("Items/Broken_1.json", R"({"id":)");
    // Parses as JSON but has no id, so from_json throws; the file is logged and left out like the
    // broken one.
    write("Items/NoId_1.json", R"({"level":4})");
    write("Items/notes.txt", "not an item");
    start();
    std::vector<std::string> ids;
    for (auto& p : engine::Resources::LoadAll<Piece>("Items")) ids.push_back(p->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"Coin_1", "Coin_2", "Coin_3", "Coin_10", "Gem_1"}));
    EXPECT_TRUE(engine::Log::Contains("Items/Broken_1.json", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("Items/NoId_1.json", engine::LogLevel::Error));

    // texts take every text form; the same name in two forms gives both, json first
    write("Texts/a_2.txt", "two");
    write("Texts/a_10.csv", "ten");
    write("Texts/a_1.bytes", "one");
    write("Texts/a_1.json", "\"one\"");
    std::vector<std::string> texts;
    for (auto& t : engine::Resources::LoadAll<engine::TextAsset>("/Texts/"))
        texts.push_back(t->name + "=" + t->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"a_1=\"one\"", "a_1=one", "a_2=two", "a_10=ten"}));

    EXPECT_TRUE(engine::Resources::LoadAll<Piece>("Nowhere").empty());
    EXPECT_TRUE(engine::Log::Contains("Nowhere", engine::LogLevel::Warning));
}

TEST_F(ResourcesTest, AnAssetIsReadOncePerRunAndSharedByEveryLoad) {
    write("Items/Coin_1.json", R"({"id":"Coin_1","level":1})");
    write("Localization/English.txt", "key;Text\r\n");
    start();
    auto first = engine::Resources::Load<Piece>("Items/Coin_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->level, 1);
    first->level = 7;  // a runtime cache on the asset
    // The doubled slash is normalised away, so this is the same object, with its level now 7.
    EXPECT_EQ(engine::Resources::Load<Piece>("Items//Coin_1"), first);
    EXPECT_EQ(engine::Resources::LoadAll<Piece>("Items").at(0), first);

    auto text = engine::Resources::Load<engine::TextAsset>("Localization/English");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->name, "English");
    EXPECT_EQ(text->text, "key;Text\r\n");  // bytes unchanged

    engine::Resources::UnloadAll();
    // With the cache dropped, the file is read again and its level 1 replaces the 7 set above.
    EXPECT_EQ(engine::Resources::Load<Piece>("Items/Coin_1")->level, 1);

    // a new run reads the files afresh
    app.reset();
    start();
    EXPECT_EQ(engine::Resources::Load<Piece>("Items/Coin_1")->level, 1);
}

TEST_F(ResourcesTest, MissingOrEscapingPathsGiveNothing) {
    write("Items/Coin_1.json", R"({"id":"Coin_1"})");
    // Lies beside Resources, not in it. The file exists, so the null for "../secret" comes from
    // the path leaving the root and not from a missing file.
    std::ofstream(dir.path() / "secret.json") << R"({"id":"outside"})";
    start();
    EXPECT_EQ(engine::Resources::Load<Piece>("Items/Coin_9"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("no resource at Items/Coin_9", engine::LogLevel::Warning));
    EXPECT_EQ(engine::Resources::Load<Piece>("Items"), nullptr);  // a folder is not an asset
    EXPECT_EQ(engine::Resources::Load<Piece>(""), nullptr);
    EXPECT_EQ(engine::Resources::Load<Piece>("../secret"), nullptr);
    // Climbs two levels from Items, to the directory above Resources.
    EXPECT_TRUE(engine::Resources::LoadAll<Piece>("Items/../..").empty());
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("Items/Coin_1.json"),
              nullptr);  // no extension in paths
}

}  // namespace
