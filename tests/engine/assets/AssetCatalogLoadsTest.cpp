/*
 * Checks the asset catalog against real files in a temporary content folder. Each test writes
 * files or registers templates and scenes, loads them by address, and compares results, use counts
 * and log lines. Blocking loads are checked at once, while asynchronous ones need app->runFrames
 * before their status and result can be read. The fixture builds a new App for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tests/support/GameFixture.h"

using engine::AssetCatalog;
using engine::AsyncOperationStatus;

namespace {

class AssetCatalogLoadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto o = testing_support::quietOptions();
        o.contentDir = dir.path().string();
        app = std::make_unique<engine::App>(o);
    }
    // An address is a path below the Catalog folder of the content directory. The parent folders
    // are made first because ofstream does not create them. Writing an address again replaces the
    // file's content.
    void write(const std::string& address, const std::string& bytes) {
        auto p = dir.path() / "Catalog" / address;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Builds just the start of a PNG file: the 8-byte signature, the length and name of the IHDR
    // chunk, and its 13 bytes of data, of which width and height take 8 and zeros fill the other
    // 5. Neither checksum nor pixels follow, so the size has to come from the header alone.
    static std::string png(unsigned w, unsigned h) {
        std::string b = "\x89PNG\r\n\x1a\n";
        // The explicit length of 8 is needed: the literal begins with a zero byte, and without the
        // length the string would end up empty.
        b += std::string("\0\0\0\x0dIHDR", 8);
        // PNG stores numbers with the highest byte first, so 1024 becomes the bytes 0, 0, 4, 0.
        for (unsigned v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
        return b + std::string(5, '\0');
    }
    testing_support::TempDir dir;
    // Declared after dir, so it is destroyed first and the folder outlives the App that reads from
    // it.
    std::unique_ptr<engine::App> app;
};

TEST_F(AssetCatalogLoadsTest, TexturesAndSoundsTakeTheirFactsFromTheFile) {
    // Three kinds of content behind one extension: a PNG header, a JSON text that states the size,
    // and an empty file, which still loads as a texture of 0 by 0.
    write("Assets/UI/A_atlas0.png", png(1024, 512));
    write("Assets/UI/A_atlas1.png", R"({"width": 256, "height": 128})");
    write("Assets/UI/A_atlas2.png", "");
    write("Assets/UI/A_s1.mp3", R"({"length": 1.5})");
    // This one states no length, so the clip is expected to load with a length of 0 rather than
    // fail.
    write("Assets/UI/A_s2.mp3", "ID3");
    struct Case {
        const char* address;
        int width, height;
    };
    for (auto c : {Case{"Assets/UI/A_atlas0.png", 1024, 512}, Case{"Assets/UI/A_atlas1.png", 256, 128},
                   Case{"Assets/UI/A_atlas2.png", 0, 0}}) {
        auto tex = AssetCatalog::LoadTextureBlocking(c.address);
        ASSERT_NE(tex, nullptr) << c.address;
        EXPECT_EQ(tex->width(), c.width) << c.address;
        EXPECT_EQ(tex->height(), c.height) << c.address;
    }
    EXPECT_EQ(AssetCatalog::LoadTextureBlocking("Assets/UI/A_atlas0.png")->name(), "A_atlas0");

    auto s1 = AssetCatalog::LoadAudioClipAsync("Assets/UI/A_s1.mp3");
    auto s2 = AssetCatalog::LoadAudioClipAsync("Assets/UI/A_s2.mp3");
    // No such file was written: the handle must end as Failed with a null result and leave an
    // error in the log.
    auto none = AssetCatalog::LoadAudioClipAsync("Assets/UI/A_s3.mp3");
    EXPECT_FALSE(s1.IsDone());  // a later frame
    app->runFrames(1);
    ASSERT_EQ(s1.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(s1.Result()->name(), "A_s1");
    EXPECT_FLOAT_EQ(s1.Result()->length(), 1.5f);
    EXPECT_FLOAT_EQ(s2.Result()->length(), 0.0f);
    EXPECT_EQ(none.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(none.Result(), nullptr);
    EXPECT_TRUE(
        engine::Log::Contains("asset not found in the catalog: Assets/UI/A_s3.mp3", engine::LogLevel::Error));
}

TEST_F(AssetCatalogLoadsTest, AnAddressThatLeadsOutOfTheCatalogReadsNothing) {
    write("Assets/UI/Inside.txt", "inside");
    // what lies beside the catalog: a file of the content folder, and one linked from inside
    std::ofstream(dir.path() / "secret.txt") << "outside";
    std::filesystem::create_directory_symlink(dir.path(), dir.path() / "Catalog/Assets/UI/up");
    const std::string outside = (dir.path() / "secret.txt").string();
    // The first two climb from Catalog/Assets to the content folder by "..". The third is an
    // absolute path, which would replace the catalog's folder if simply joined to it with the path
    // operator. The last has no ".." at all and leaves only through the link, so comparing the
    // text of the path would not catch it.
    const std::string refused[] = {"Assets/../../secret.txt", "Assets/UI/../../../secret.txt", outside,
                                   "Assets/" + outside, "Assets/UI/up/secret.txt"};
    for (const std::string& address : refused) {
        SCOPED_TRACE(address);
        // Cleared for each address, so the error expected below cannot be one left by the same
        // address or an earlier round.
        engine::Log::ClearLines();
        EXPECT_FALSE(AssetCatalog::LoadTextBlocking(address).has_value());
        auto handle = AssetCatalog::LoadTextAssetAsync(address);
        app->runFrames(1);
        EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
        EXPECT_EQ(AssetCatalog::LoadTextureBlocking(address), nullptr);
        EXPECT_TRUE(
            engine::Log::Contains("asset address leaves the catalog: " + address, engine::LogLevel::Error));
    }
    // within the catalog a "." or a ".." that stays inside still reads
    EXPECT_EQ(AssetCatalog::LoadTextBlocking("Assets/UI/./Inside.txt")->text, "inside");
    EXPECT_EQ(AssetCatalog::LoadTextBlocking("Assets/UI/../UI/Inside.txt")->text, "inside");
}

TEST_F(AssetCatalogLoadsTest, EveryLoadIsAUseAndTheLastReleaseUnloads) {
    write("Assets/UI/A_fui.bytes", "{}");
    // Both loads start before a frame has run, yet they must share one asset and count as two
    // uses.
    auto first = AssetCatalog::LoadTextAssetAsync("Assets/UI/A_fui.bytes");
    auto second = AssetCatalog::LoadTextAssetAsync("Assets/UI/A_fui.bytes");
    app->runFrames(1);
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result(), second.Result());  // one loaded asset
    EXPECT_EQ(first.Result()->text, "{}");
    EXPECT_EQ(AssetCatalog::useCount("Assets/UI/A_fui.bytes"), 2);
    EXPECT_TRUE(AssetCatalog::ReleaseAsset(first.Result()));
    EXPECT_EQ(AssetCatalog::useCount("Assets/UI/A_fui.bytes"), 1);
    EXPECT_TRUE(AssetCatalog::ReleaseAsset(second.Result()));
    EXPECT_EQ(AssetCatalog::useCount("Assets/UI/A_fui.bytes"), 0);
    // The count is already 0, so a further release returns false, as a null pointer does.
    EXPECT_FALSE(AssetCatalog::ReleaseAsset(second.Result()));  // nothing left to give back
    EXPECT_FALSE(AssetCatalog::ReleaseAsset(static_cast<const void*>(nullptr)));

    write("Assets/UI/A_fui.bytes", "{\"v\":2}");  // unloaded, so a new load reads the file again
    auto third = AssetCatalog::LoadTextAssetAsync("Assets/UI/A_fui.bytes");
    app->runFrames(1);
    EXPECT_EQ(third.Result()->text, "{\"v\":2}");
    // Loads are recorded per call, so the two that shared an asset count separately and the third
    // makes 3. Only the two releases that succeeded are recorded; the refused ones leave no entry.
    EXPECT_EQ(AssetCatalog::record().assetLoads.size(), 3u);
    EXPECT_EQ(AssetCatalog::record().assetReleases,
              (std::vector<std::string>{"Assets/UI/A_fui.bytes", "Assets/UI/A_fui.bytes"}));
}

TEST_F(AssetCatalogLoadsTest, TemplatesBlockingAndScenesByPath) {
    int builds = 0;
    // The builder counts its runs, to show that a blocking and an asynchronous load of the same
    // address build the template once and still count as two uses.
    AssetCatalog::registerTemplate("Assets/ZQ/_Resources/Prefabs/Mask", [&](engine::GameObject* root) {
        ++builds;
        engine::GameObject::Create("child", root);
    });
    auto* a = AssetCatalog::LoadTemplateBlocking("Assets/ZQ/_Resources/Prefabs/Mask");
    auto later = AssetCatalog::LoadTemplateAsync("Assets/ZQ/_Resources/Prefabs/Mask");
    app->runFrames(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(later.Result(), a);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(AssetCatalog::useCount("Assets/ZQ/_Resources/Prefabs/Mask"), 2);
    EXPECT_TRUE(AssetCatalog::ReleaseAsset(static_cast<const void*>(a)));
    EXPECT_EQ(AssetCatalog::LoadTemplateBlocking("Assets/ZQ/_Resources/Prefabs/None"), nullptr);

    // The scene registered first gets build index 0, which LoadScene(0) and the reload at the end
    // rely on.
    app->scenes().registerScene("Assets/Test/First",
                                [](engine::Scene&) { engine::GameObject::Create("first"); });
    app->scenes().registerScene("Assets/Test/Extra",
                                [](engine::Scene&) { engine::GameObject::Create("extra"); });
    engine::SceneManager::LoadScene(0);
    app->runFrames(1);
    auto extra = AssetCatalog::LoadSceneAsync("Assets/Test/Extra", engine::LoadSceneMode::Additive);
    auto missing = AssetCatalog::LoadSceneAsync("Assets/Test/Nowhere", engine::LoadSceneMode::Additive);
    app->runFrames(2);
    ASSERT_EQ(extra.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(extra.Result()->name(), "Extra");
    // An additive load keeps the scene that was there, so the objects of both scenes must be
    // found.
    EXPECT_NE(engine::GameObject::Find("extra"), nullptr);
    EXPECT_NE(engine::GameObject::Find("first"), nullptr);
    EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);

    // loading a scene that is already in gives the new instance
    int oldHandle = engine::SceneManager::GetSceneByBuildIndex(0)->handle();
    auto again = AssetCatalog::LoadSceneAsync("Assets/Test/First", engine::LoadSceneMode::Single);
    app->runFrames(2);
    ASSERT_TRUE(again.IsDone());
    EXPECT_EQ(again.Result()->buildIndex(), 0);
    // The build index stays 0 but the handle differs, which shows that the scene was made anew and
    // not handed back as it was.
    EXPECT_NE(again.Result()->handle(), oldHandle);
}

}  // namespace
