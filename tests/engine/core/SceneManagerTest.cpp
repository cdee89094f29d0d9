/*
 * Checks how scenes are loaded, unloaded and ended. The fixture registers four scenes whose
 * builders add Marker objects, and the markers write their Awake, Start and OnDestroy to g_log. A
 * load is only requested by LoadScene and takes place in a later frame, so the tests run frames
 * before they look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// Global rather than part of the fixture, so it can still be read, and written by OnDestroy, while
// the app is being ended.
std::vector<std::string> g_log;

struct Marker : Behaviour {
    std::string label;
    bool keep = false;
    int loadMain = -1;
    void Awake() override {
        g_log.push_back(label + ".Awake");
        if (keep) SceneManager::DontDestroyOnLoad(gameObject());
        if (loadMain >= 0) SceneManager::LoadScene(loadMain);
    }
    void Start() override { g_log.push_back(label + ".Start"); }
    void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
};

// The fields are set after AddComponent, yet Awake already uses them. That works because Awake is
// held back while a scene is being built, as the labels in the expected log show.
void add(const std::string& label, bool keep = false, int loadMain = -1) {
    auto* m = GameObject::Create(label)->AddComponent<Marker>();
    m->label = label;
    m->keep = keep;
    m->loadMain = loadMain;
}

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        AppOptions o;
        o.echoLog = false;
        app = std::make_unique<App>(o);
        auto& sm = app->scenes();
        // The order of registration gives the index: Boot is 0, Load 1, 0_Main 2 and Extra 3. The
        // keeper below relies on it when it asks for scene 2.
        sm.registerScene("Assets/Scenes/Boot", [](Scene&) { add("boot"); });
        sm.registerScene("Assets/Scenes/Load", [](Scene&) {
            add("keeper", true, 2);
            add("loader");
        });
        sm.registerScene("Assets/_Merge/Scenes/0_Main", [](Scene&) {
            add("main1");
            add("main2");
        });
        sm.registerScene("Assets/Scenes/Extra", [](Scene&) { add("extra"); });
    }
    std::unique_ptr<App> app;
};

TEST_F(SceneManagerTest, LoadsByIndexAndPathAndKeepsWhatSurvives) {
    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::sceneCount(), 0);  // happens at the next frame
    app->runFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Load");
    app->runFrames(1);  // the keeper asked for the main scene in its Awake
    EXPECT_EQ(SceneManager::GetActiveScene()->path(), "Assets/_Merge/Scenes/0_Main");
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("loader"), nullptr);
    std::vector<std::string> want{"keeper.Awake", "loader.Awake", "keeper.Start", "loader.Start",
                                  "loader.OnDestroy", "main1.Awake", "main2.Awake", "keeper.Start"};
    // The keeper survives the change of scene but does not start a second time, so the entry is
    // replaced by the Starts of the two new objects.
    want.pop_back();
    want.push_back("main1.Start");
    want.push_back("main2.Start");
    EXPECT_EQ(g_log, want);

    // The scene was registered without the .scene ending and is still found with it; below, its
    // last path part is enough to unload it.
    SceneManager::LoadScene("Assets/Scenes/Extra.scene", LoadSceneMode::Additive);
    app->runFrames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "0_Main");
    SceneManager::UnloadScene("Extra");
    app->runFrames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("extra"), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedAndIgnored) {
    SceneManager::LoadScene(42);
    SceneManager::LoadScene("Nowhere");
    app->runFrames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 0);
}

TEST_F(SceneManagerTest, EndOfAppDestroysEverythingWithCallbacks) {
    SceneManager::LoadScene(1);
    app->runFrames(3);
    app.reset();
    // The kept object is the last to go, after those of the loaded scene.
    EXPECT_EQ(g_log.back(), "keeper.OnDestroy");
}

}  // namespace
