/*
 * Drives UI package loading, sound playback, the content update panel, device classing and the
 * resource loader against a catalog folder written by the tests. Loads started through the catalog
 * answer at a later frame, so most tests start one, run frames, then look at the result. Use
 * counts show whether each asset was given back, and the audio device counts how often a clip
 * really played. SetUp builds a new App each time and is also called in loops to give each case a
 * clean one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/device/SystemInfo.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/UIPackage.h"
#include "game/core/InitData.h"
#include "game/core/ZQ/ABManager.h"
#include "game/core/ZQ/FGUILoader.h"
#include "game/core/ZQ/QualityManager.h"
#include "game/core/ZQ/TsResLoader.h"
#include "tests/support/GameFixture.h"

using engine::AssetCatalog;
using engine::AudioDevice;
using engine::UIPackage;
using ZQ::Scripts::Core::ABManager;
using ZQ::Scripts::Core::FGUILoader;

namespace {

// Address prefix of the package files; write() places them under Catalog in the content folder.
const std::string kUI = "Assets/ZQ/_Resources/UI/";

// Package descriptor. A file address is made of the package name, the item's id and an extension,
// so the sound named click is CommonUI_snd1.mp3. The atlas is declared at 512 by 256, half the
// size of the picture written in SetUp, which gives the scale of 2 tested below.
const char* kCommon = R"({"name": "CommonUI", "id": "cm01", "items": [
    {"id": "atlas0", "type": "atlas", "width": 512, "height": 256},
    {"id": "snd1", "name": "click", "type": "sound"},
    {"id": "bgm", "name": "Loading", "type": "sound"},
    {"id": "c1", "name": "TipsUI", "type": "component"}]})";

// Gives each test a catalog with one package, CommonUI, whose files exist but which isn't added
// yet.
class PackageLoadingTest : public ::testing::Test {
protected:
    // May run again within a test, so it drops the old App before rewriting the files and building
    // the next.
    void SetUp() override {
        app.reset();
        write(kUI + "CommonUI_fui.bytes", kCommon);
        write(kUI + "CommonUI_atlas0.png", R"({"width": 1024, "height": 512})");
        write(kUI + "CommonUI_snd1.mp3", "");
        write(kUI + "CommonUI_bgm.mp3", R"({"length": 30})");
        auto o = testing_support::quietOptions();
        o.contentDir = dir.path().string();
        app = std::make_unique<engine::App>(o);
    }
    void write(const std::string& address, const std::string& bytes) {
        auto p = dir.path() / "Catalog" / address;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Adds the package and runs the one frame the catalog needs to answer. Looking it up before
    // that frame would find nothing.
    UIPackage* addCommon() {
        FGUILoader::AddPackage("CommonUI");
        app->runFrames(1);
        return UIPackage::GetByName("CommonUI");
    }
    // Declared before app, so the folder is still there while the App shuts down.
    testing_support::TempDir dir;
    std::unique_ptr<engine::App> app;
};

TEST_F(PackageLoadingTest, AddPackageRegistersFromTheCatalogAndRunsTheCallback) {
    int called = 0;
    FGUILoader::AddPackage("CommonUI", [&] { ++called; });
    EXPECT_EQ(AssetCatalog::record().assetLoads.at(0), "Assets/ZQ/_Resources/UI/CommonUI_fui.bytes");
    EXPECT_EQ(called, 0);  // the catalog answers at a later frame
    // False while a package load is on its way, true once none is.
    EXPECT_FALSE(FGUILoader::LoadResourceAsync());
    app->runFrames(1);
    EXPECT_EQ(called, 1);
    UIPackage* pkg = UIPackage::GetByName("CommonUI");
    ASSERT_NE(pkg, nullptr);
    EXPECT_EQ(pkg->assetNamePrefix(), "CommonUI");
    EXPECT_TRUE(FGUILoader::LoadResourceAsync());
    EXPECT_EQ(AssetCatalog::useCount(kUI + "CommonUI_fui.bytes"), 0);  // the descriptor is given back

    // twice: no harm, and the callback runs again
    FGUILoader::AddPackage("CommonUI", [&] { ++called; });
    app->runFrames(1);
    // The second call also answers a frame later, but it keeps the registered package, so pointers
    // to it stay valid.
    EXPECT_EQ(called, 2);
    EXPECT_EQ(UIPackage::GetPackages().size(), 1u);
    EXPECT_EQ(UIPackage::GetByName("CommonUI"), pkg);

    // a missing or unreadable descriptor registers nothing and runs nothing
    write(kUI + "Broken_fui.bytes", "{\"name\":");
    FGUILoader::AddPackage("Missing", [&] { ++called; });
    FGUILoader::AddPackage("Broken", [&] { ++called; });
    app->runFrames(2);
    // Still 2: a failed load never runs its callback, so code waiting on one can't count on being
    // told. The log is where the failure shows.
    EXPECT_EQ(called, 2);
    EXPECT_EQ(UIPackage::GetPackages().size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("UI package Missing cannot be loaded", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("UI package Broken cannot be read", engine::LogLevel::Error));
}

TEST_F(PackageLoadingTest, AtlasesAndSoundsLoadWhenTheToolkitNeedsThem) {
    UIPackage* pkg = addCommon();
    ASSERT_NE(pkg, nullptr);
    // A shared handle to the package's item; the load fills in its texture later.
    auto atlas = pkg->GetItem("atlas0");
    pkg->LoadItemAsset(atlas);
    pkg->LoadItemAsset(atlas);  // asked while on its way: one load
    pkg->LoadItemAsset(pkg->GetItem("snd1"));
    app->runFrames(1);
    ASSERT_TRUE(atlas->texture && atlas->texture->loaded());
    EXPECT_EQ(atlas->texture->texture()->name(), "CommonUI_atlas0");
    EXPECT_FLOAT_EQ(atlas->texture->scaleX(), 2.0f);  // 1024 / 512
    EXPECT_FLOAT_EQ(atlas->texture->scaleY(), 2.0f);  // 512 / 256
    EXPECT_EQ(atlas->texture->alphaTexture(), nullptr);
    EXPECT_EQ(atlas->texture->releaseMethod, engine::ReleaseMethod::Custom);
    // Two requests came in, but one load ran and holds one use.
    EXPECT_EQ(AssetCatalog::useCount(kUI + "CommonUI_atlas0.png"), 1);
    EXPECT_EQ(pkg->GetItem("snd1")->sound->clip()->name(), "CommonUI_snd1");
    // Custom leaves the release to the handlers that FGUILoader::Init adds, which give the asset
    // back to the catalog.
    EXPECT_EQ(pkg->GetItem("snd1")->sound->releaseMethod, engine::ReleaseMethod::Custom);

    // kinds other than sounds and atlases load nothing
    auto loads = AssetCatalog::record().assetLoads.size();
    // LoadFun is called directly here, with the name and extension the toolkit would pass. The
    // number of loads before and after shows that these kinds never reach the catalog.
    FGUILoader::LoadFun("CommonUI_c1", ".bytes", engine::PackageItemType::Component, pkg->GetItem("c1"));
    FGUILoader::LoadFun("CommonUI_c1", ".png", engine::PackageItemType::Image, pkg->GetItem("c1"));
    app->runFrames(1);
    EXPECT_EQ(AssetCatalog::record().assetLoads.size(), loads);

    // unloaded (given back to the catalog) and needed again: the same wrapper takes the new texture
    FGUILoader::Init();
    // Kept to compare later: whoever holds the wrapper sees the new texture without fetching it
    // again. Init comes before the unload so that the release has a handler.
    auto wrapper = atlas->texture;
    pkg->UnloadAssets();
    EXPECT_EQ(AssetCatalog::useCount(kUI + "CommonUI_atlas0.png"), 0);
    pkg->LoadItemAsset(atlas);
    app->runFrames(1);
    EXPECT_EQ(atlas->texture, wrapper);
    EXPECT_TRUE(wrapper->loaded());
    EXPECT_EQ(AssetCatalog::useCount(kUI + "CommonUI_atlas0.png"), 1);

    // a package removed while its atlas is on the way gives the texture straight back
    pkg->UnloadAssets();
    pkg->LoadItemAsset(atlas);
    // Drops the test's own hold on the item, so nothing here keeps it once the package is gone.
    atlas.reset();
    UIPackage::RemovePackage("CommonUI");
    // The texture arrives in this frame with no package left to take it. It has to go back at
    // once, or its use count would stay at 1.
    app->runFrames(1);
    EXPECT_EQ(AssetCatalog::useCount(kUI + "CommonUI_atlas0.png"), 0);
}

TEST_F(PackageLoadingTest, InitReleasesPackageAssetsToTheCatalogAndKeepsBundles) {
    EXPECT_TRUE(UIPackage::unloadBundleByFGUI());
    FGUILoader::Init();
    // If this added the handlers twice, each asset would be released twice, and the catalog would
    // log the message checked at the end.
    FGUILoader::Init();  // the handlers are added once
    EXPECT_FALSE(UIPackage::unloadBundleByFGUI());
    UIPackage* pkg = addCommon();
    bool bundleUnloaded = false;
    // Would run if removing the package also unloaded its bundle; Init has switched that off.
    pkg->SetResourceBundle([&] { bundleUnloaded = true; });
    pkg->LoadItemAsset(pkg->GetItem("atlas0"));
    pkg->LoadItemAsset(pkg->GetItem("snd1"));
    app->runFrames(1);
    EXPECT_EQ(AssetCatalog::useCount(kUI + "CommonUI_atlas0.png"), 1);
    UIPackage::RemovePackage("CommonUI");
    EXPECT_FALSE(bundleUnloaded);
    EXPECT_EQ(AssetCatalog::useCount(kUI + "CommonUI_atlas0.png"), 0);
    EXPECT_EQ(AssetCatalog::useCount(kUI + "CommonUI_snd1.mp3"), 0);
    EXPECT_FALSE(engine::Log::Contains("released an asset the catalog did not load"));
}

TEST_F(PackageLoadingTest, PlaySoundLoadsOnceThenPlaysAtOnce) {
    addCommon();
    auto& device = AudioDevice::current();
    // The arguments are the item's name, whether it is music, the file extension, the volume and
    // the package. On first use the call only starts the load, and the sound plays when the clip
    // arrives.
    FGUILoader::PlaySound("click", false, ".mp3", 0.5f, "CommonUI");
    EXPECT_EQ(device.count("CommonUI_snd1"), 0);                                     // not loaded yet
    EXPECT_EQ(AssetCatalog::record().assetLoads.back(), kUI + "CommonUI_snd1.mp3");  // package, id, extension
    app->runFrames(1);
    // The volume given with the request is kept until the clip arrives, hence 0.5 here.
    ASSERT_EQ(device.count("CommonUI_snd1"), 1);
    EXPECT_TRUE(device.last("CommonUI_snd1")->oneShot);
    EXPECT_FLOAT_EQ(device.last("CommonUI_snd1")->volume, 0.5f);
    auto loads = AssetCatalog::record().assetLoads.size();
    FGUILoader::PlaySound("click", false, ".mp3", 1, "CommonUI");
    EXPECT_EQ(device.count("CommonUI_snd1"), 2);  // loaded: at once, no new load
    EXPECT_EQ(AssetCatalog::record().assetLoads.size(), loads);

    // as music: the stage's music source, looping; playing it again does not restart it
    FGUILoader::PlaySound("Loading", true, ".mp3", 1, "CommonUI");
    app->runFrames(1);
    auto* music = engine::Stage::inst().musicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->clip->name(), "CommonUI_bgm");
    FGUILoader::PlaySound("Loading", true, ".mp3", 1, "CommonUI");
    // Still 1: asking for the music that is already playing leaves it running.
    EXPECT_EQ(device.count("CommonUI_bgm"), 1);

    // nothing for a package or item that does not exist, nor for a sound whose file is missing
    FGUILoader::PlaySound("click", false, ".mp3", 1, "NoSuchPackage");
    FGUILoader::PlaySound("nothing", false, ".mp3", 1, "CommonUI");
    FGUILoader::PlaySound("click", false, ".ogg", 1, "CommonUI");  // loaded already: plays
    app->runFrames(1);
    // Two plays from before plus the .ogg call. No .ogg file exists, but the extension matters
    // only while the clip isn't loaded.
    EXPECT_EQ(device.count("CommonUI_snd1"), 3);
}

TEST_F(PackageLoadingTest, StageSoundsFollowTheStoredVolumes) {
    // Stored before the first sound is asked for, so the stage works with these values from the
    // start.
    app->prefs().SetFloat("soundVolume", 0);
    app->prefs().SetFloat("musicVolume", 0);
    addCommon();
    FGUILoader::PlaySound("click", false, ".mp3", 1, "CommonUI");
    FGUILoader::PlaySound("Loading", true, ".mp3", 1, "CommonUI");
    app->runFrames(1);
    // At volume 0 a sound isn't started at all, rather than played silently.
    EXPECT_EQ(AudioDevice::current().count("CommonUI_snd1"), 0);
    EXPECT_EQ(AudioDevice::current().count("CommonUI_bgm"), 0);
    // Nothing is stored for shaking, so it has its full value of 1.
    EXPECT_FLOAT_EQ(engine::Stage::inst().shakeVolume(), 1.0f);
}

TEST_F(PackageLoadingTest, TheStageSwitchesSetAndStoreTheirVolumesAndTheMusicSwitchPlaysPackageMusic) {
    // A second package, so that MusicOn can be given an item name without saying which package
    // holds it.
    write(kUI + "Loading_fui.bytes", R"({"name": "Loading", "id": "ld01", "items": [
        {"id": "bgm", "name": "Theme", "type": "sound"}]})");
    write(kUI + "Loading_bgm.mp3", R"({"length": 30})");
    addCommon();
    FGUILoader::AddPackage("Loading");
    app->runFrames(1);
    auto& stage = engine::Stage::inst();
    auto& device = AudioDevice::current();
    auto& prefs = app->prefs();

    stage.MusicOff();
    EXPECT_FALSE(stage.IsMusicActive());
    // The -1 tells a stored 0 apart from a key that was never written.
    EXPECT_FLOAT_EQ(prefs.GetFloat("musicVolume", -1), 0);
    // Turns the volume back to 1 and asks for the music in one call; the clip still needs a frame
    // to load.
    stage.MusicOn("Theme");
    app->runFrames(1);
    EXPECT_TRUE(stage.IsMusicActive());
    EXPECT_FLOAT_EQ(prefs.GetFloat("musicVolume", -1), 1);
    ASSERT_NE(stage.musicSource(), nullptr);
    EXPECT_TRUE(stage.musicSource()->isPlaying());
    EXPECT_EQ(stage.musicSource()->clip->name(), "Loading_bgm");
    stage.MusicOff();
    EXPECT_FALSE(stage.musicSource()->isPlaying());
    // Stores the exact value. It also leaves the volume above 0 for the channel checks below,
    // where silence must come from the missing channel.
    stage.SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("musicVolume", -1), 0.5f);

    // without its channel the music plays nowhere, and enabling it brings one back
    stage.DisableMusic();
    EXPECT_EQ(stage.musicSource(), nullptr);
    FGUILoader::PlaySound("Loading", true, ".mp3", 1, "CommonUI");
    app->runFrames(1);
    EXPECT_EQ(device.count("CommonUI_bgm"), 0);
    stage.EnableMusic();
    ASSERT_NE(stage.musicSource(), nullptr);
    EXPECT_TRUE(stage.musicSource()->bypassEffects);
    FGUILoader::PlaySound("Loading", true, ".mp3", 1, "CommonUI");
    // No frame is needed: the attempt without a channel had already loaded the clip, so this one
    // plays at once.
    EXPECT_EQ(device.count("CommonUI_bgm"), 1);

    stage.SoundOff();
    EXPECT_FALSE(stage.IsSoundActive());
    EXPECT_FLOAT_EQ(prefs.GetFloat("soundVolume", -1), 0);
    FGUILoader::PlaySound("click", false, ".mp3", 1, "CommonUI");
    app->runFrames(1);
    // The load goes through while sound is off, but nothing plays. After SoundOn the same call
    // plays straight away, and the count goes from 0 to 1.
    EXPECT_EQ(device.count("CommonUI_snd1"), 0);
    stage.SoundOn();
    FGUILoader::PlaySound("click", false, ".mp3", 1, "CommonUI");
    EXPECT_EQ(device.count("CommonUI_snd1"), 1);
    EXPECT_FLOAT_EQ(prefs.GetFloat("soundVolume", -1), 1);

    stage.ShakeOff();
    EXPECT_FALSE(stage.IsShakeActive());
    EXPECT_FLOAT_EQ(prefs.GetFloat("shakeVolume", -1), 0);
    stage.SetShakeVolume(0.25f);
    // Active means a volume above 0, so a quarter is enough.
    EXPECT_TRUE(stage.IsShakeActive());
    stage.ShakeOn();
    EXPECT_FLOAT_EQ(prefs.GetFloat("shakeVolume", -1), 1);
}

// Adds the update panel to the package fixture. A test sets the catalog's script first, then calls
// start(), as the manager begins its check from there.
class ABManagerTest : public PackageLoadingTest {
protected:
    // The callback keeps a reference to the caller's counter, so the counter must live as long as
    // frames are run.
    ABManager* start(int& called) {
        auto* abm = engine::GameObject::Create("ABManager")->AddComponent<ABManager>();
        panel = std::make_shared<ABManager::Panel>();
        abm->Init(panel, [&called] { ++called; });
        return abm;
    }
    // Shared with the manager, so a test can read the text and bar while the manager writes them.
    std::shared_ptr<ABManager::Panel> panel;
};

TEST_F(ABManagerTest, NoUpdateSkipsAndFillsTheBarOverTwoSeconds) {
    int called = 0;
    // An empty list means the check succeeds and finds nothing to download.
    AssetCatalog::script().updates = std::vector<std::string>{};
    ABManager* abm = start(called);
    EXPECT_EQ(panel->txt, "正在检测资源更新...");
    EXPECT_EQ(ABManager::instance(), abm);
    app->runFrames(3);
    EXPECT_EQ(called, 1);  // at once, before the bar has filled
    EXPECT_EQ(panel->txt, "大多数广告可以跳过哦");
    EXPECT_LT(panel->bar, 100);
    EXPECT_FALSE(abm->enterMain);
    // The bar takes two seconds to fill; 2.1 leaves a margin. The callback ran long before, so
    // only enterMain marks the full bar.
    app->advance(2.1);
    EXPECT_FLOAT_EQ(panel->bar, 100);
    EXPECT_TRUE(abm->enterMain);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(AssetCatalog::record().releases, 1);  // the check's handle
}

TEST_F(ABManagerTest, ADownloadShowsItsProgressThenSkips) {
    int called = 0;
    AssetCatalog::script().updates = std::vector<std::string>{"content_2"};
    // Keeps the download open, so the test can set its progress and end it by hand.
    AssetCatalog::script().update = AssetCatalog::Outcome::Never;
    ABManager* abm = start(called);
    app->runFrames(3);
    ASSERT_TRUE(abm->isUpdating);
    EXPECT_EQ(abm->needUpdateCatalogs, std::vector<std::string>{"content_2"});
    abm->updateHandle.state()->percentComplete = 0.379f;
    app->runFrames(1);
    // The percentage is cut, not rounded: 0.379 shows as 37 in both the text and the bar.
    EXPECT_EQ(panel->txt, "正在更新资源...37%");
    EXPECT_FLOAT_EQ(panel->bar, 37);
    EXPECT_EQ(called, 0);
    abm->updateHandle.state()->finish(
        engine::AsyncOperationStatus::Failed);  // a failure still ends the panel
    app->runFrames(2);
    EXPECT_FALSE(abm->isUpdating);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(panel->txt, "大多数广告可以跳过哦");
}

TEST_F(ABManagerTest, ASlowInitialisationOrAFailedCheckSkips) {
    for (int failing = 0; failing < 2; ++failing) {
        // A new App for each case, so that the script and the counts of the first don't carry over
        // into the second.
        SetUp();
        int called = 0;
        // Case 0 never finishes initialising, so only a time limit can end it. Case 1 initialises,
        // but its check for updates fails.
        if (failing == 0) AssetCatalog::script().initialize = AssetCatalog::Outcome::Never;
        if (failing == 1) AssetCatalog::script().check = AssetCatalog::Outcome::Fail;
        ABManager* abm = start(called);
        app->advance(4.5);
        // The limit lies between 4.5 and 5.1 seconds: case 0 is still waiting here and skips after
        // the next 0.6. The failed check in case 1 has already skipped without waiting for it.
        EXPECT_EQ(called, failing == 0 ? 0 : 1) << failing;
        app->advance(0.6);
        EXPECT_EQ(called, 1) << failing;
        EXPECT_FALSE(abm->checkingUpdate);
        EXPECT_FALSE(abm->needUpdate);
        // In case 0 the check never started, because it comes after initialisation.
        EXPECT_EQ(AssetCatalog::record().checks, failing == 0 ? 0 : 1);
        app->advance(5);
        EXPECT_EQ(called, 1) << failing;  // the abandoned routine never comes back
    }
}

TEST_F(PackageLoadingTest, PhoneClassAndPlatformFolders) {
    using P = engine::Application::RuntimePlatform;
    struct Case {
        P platform;
        int memory;
        int fps;
        const char* folder;
    };
    // The rows stand on both sides of the Android limit: 1535 gives 30 frames a second, 1536 gives
    // 60. The Windows editor also gets 30 and shares the Android folder, while the other platforms
    // get 60 even with 512.
    for (auto c : {Case{P::Android, 1024, 30, "Android"}, Case{P::Android, 1535, 30, "Android"},
                   Case{P::Android, 1536, 60, "Android"}, Case{P::LinuxPlayer, 512, 60, ""},
                   Case{P::IPhonePlayer, 512, 60, "iOS"}, Case{P::WindowsEditor, 512, 30, "Android"},
                   Case{P::WindowsPlayer, 512, 60, "WindowsPlayer"}, Case{P::OSXEditor, 512, 60, "OSX"}}) {
        SetUp();
        engine::Application::SetPlatform(c.platform);
        engine::SystemInfo::SetSystemMemorySize(c.memory);
        ZQ::Scripts::Core::QualityManager::CheckPhone();
        EXPECT_EQ(engine::Application::targetFrameRate(), c.fps) << c.folder << c.memory;
        // Premium and the 60 frame rate go together in each row.
        EXPECT_EQ(InitData::IsPremiumPhone(), c.fps == 60);
        // Linux has no folder; the empty optional is compared as an empty string.
        EXPECT_EQ(ABManager::GetPlatformFolder().value_or(""), c.folder);
    }
    EXPECT_GT(engine::SystemInfo::systemMemorySize(), 0);
}

TEST_F(PackageLoadingTest, ResourceLoaderFacade) {
    using ZQ::Scripts::Core::TsResLoader;
    write("Assets/ZQ/_Resources/Textures/room_1.png", R"({"width": 4, "height": 3})");
    // A sprite is given by its name, the file name without folder or extension; a missing file
    // gives an empty name.
    EXPECT_EQ(TsResLoader::LoadSprite("Assets/ZQ/_Resources/Textures/room_1.png"), "room_1");
    EXPECT_EQ(TsResLoader::LoadTexture("Assets/ZQ/_Resources/Textures/room_1.png")->height(), 3);
    EXPECT_EQ(TsResLoader::LoadSprite("Assets/ZQ/_Resources/Textures/none.png"), "");
    EXPECT_EQ(TsResLoader::LoadTextAsset(kUI + "CommonUI_fui.bytes")->name, "CommonUI_fui");

    // Lets this address be loaded as a game object, though no file is written for it.
    AssetCatalog::registerTemplate("Assets/ZQ/_Resources/Prefabs/ModalMask", [](engine::GameObject*) {});
    engine::GameObject* loadedLater = nullptr;
    // Started first but answered a frame later, so the direct load below overtakes it. Both give
    // the same object.
    TsResLoader::LoadGameObjectAsync("Assets/ZQ/_Resources/Prefabs/ModalMask",
                                     [&](const auto& handle) { loadedLater = handle.Result(); });
    engine::GameObject* now = TsResLoader::LoadGameObject("Assets/ZQ/_Resources/Prefabs/ModalMask");
    app->runFrames(1);
    EXPECT_EQ(loadedLater, now);
    // Two loads were made, so two releases are needed to bring the use count to 0.
    TsResLoader::Release(now);
    TsResLoader::Release(now);
    EXPECT_EQ(AssetCatalog::useCount("Assets/ZQ/_Resources/Prefabs/ModalMask"), 0);
    // A scene that doesn't exist ends as a Failed status on the task, which callers have to check
    // after it has finished.
    auto task = TsResLoader::LoadSceneTask("Assets/Nowhere", engine::LoadSceneMode::Additive);
    app->runFrames(1);
    EXPECT_EQ(task.Status(), engine::AsyncOperationStatus::Failed);
}

}  // namespace
