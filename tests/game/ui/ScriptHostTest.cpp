/*
 * Checks how script modules get from a catalog load into a running environment. CacheJS fills the
 * manager's jscache by asset name, Init builds the JsEnv and runs the entry module out of that
 * cache, and frames then tick it. DefaultLoader is the lookup between them: under a booted game it
 * answers from the cache, and outside one it reads text files under its root. Cached texts have to
 * be there before Init, since the entry runs inside that call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/toolkit/GComponent.h"
#include "game/core/JSManager.h"
#include "game/scripting/DefaultLoader.h"
#include "game/scripting/JsEnv.h"
#include "tests/support/GameFixture.h"

namespace {

using Texts = std::vector<engine::TextAsset>;

// A finished catalog load of these texts.
engine::AsyncOperationHandle<Texts> loaded(Texts texts) {
    // The state is finished before the handle wraps it, so CacheJS receives a load that is already
    // complete and needs no frames to pass.
    auto state = std::make_shared<engine::detail::OperationState<Texts>>();
    state->finish(engine::AsyncOperationStatus::Succeeded, std::move(texts));
    return engine::AsyncOperationHandle<Texts>(state);
}

class ScriptHostTest : public testing_support::GameFixture {
protected:
    void SetUp() override { boot(); }
    JSManager* js() { return JSManager::instance(); }
};

TEST_F(ScriptHostTest, CacheJSFailsOnTheSecondAssetOfOneName) {
    EXPECT_TRUE(js()->jscache.empty());
    // The refused duplicate leaves the first text in place, and Util, which stood between the two,
    // is cached although the call as a whole returns false.
    EXPECT_FALSE(js()->CacheJS(loaded({{"TSEntrance", "first"}, {"Util", "u"}, {"TSEntrance", "second"}})));
    EXPECT_EQ(js()->jscache.at("TSEntrance"), "first");
    EXPECT_EQ(js()->jscache.at("Util"), "u");
    EXPECT_FALSE(js()->CacheJS(loaded({{"Util", "again"}})));  // a name from an earlier call
    EXPECT_EQ(js()->jscache.at("Util"), "u");
    EXPECT_TRUE(js()->CacheJS(loaded({{"Game", "g"}, {"", "nameless"}})));
    // An empty name is a key like another, which makes four: TSEntrance, Util, Game and the
    // nameless one.
    EXPECT_EQ(js()->jscache.at(""), "nameless");
    EXPECT_EQ(js()->jscache.size(), 4u);
}

TEST_F(ScriptHostTest, InitMakesTheEnvironmentRunsTheEntryModuleAndTicksIt) {
    app->runFrames(2);  // no environment, nothing to tick
    ASSERT_FALSE(js()->jsEnv);
    js()->jscache["TSEntrance"] = "host.engine.Log.Info('entry ran');";
    js()->Init();
    ASSERT_TRUE(js()->jsEnv);
    JsEnv& env = *js()->jsEnv;
    EXPECT_EQ(env.loader().root(), "Assets/ZQ/_Resources/JS/");
    EXPECT_EQ(env.debugPort(), -1);
    EXPECT_TRUE(engine::Log::Contains("Init JS...", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("entry ran", engine::LogLevel::Info));
    EXPECT_TRUE(env.failures().empty());

    // Vectors compare element by element, so the order of the registered shapes is checked along
    // with their types.
    const std::vector<std::type_index> shapes = {
        typeid(std::function<void(int)>),
        typeid(std::function<void(int, engine::GComponent*)>),
        typeid(std::function<void(engine::Scene*, engine::LoadSceneMode)>),
        typeid(std::function<void(engine::GameObject*)>),
        typeid(std::function<void(std::string)>),
        typeid(std::function<void(bool)>),
        typeid(std::function<void(float)>),
        typeid(std::function<std::string(int)>),
    };
    EXPECT_EQ(env.callbackShapes(), shapes);

    EXPECT_EQ(env.ticks(), 0);
    app->runFrames(3);
    EXPECT_EQ(env.ticks(), 3);
}

TEST_F(ScriptHostTest, AnEntryModuleThatIsMissingIsAScriptErrorOfTheChunk) {
    js()->Init();
    ASSERT_TRUE(js()->jsEnv);
    // The environment outlives its failed entry: the error is kept under the chunk that asked for
    // the module, not under the module's name.
    ASSERT_EQ(js()->jsEnv->failures().size(), 1u);
    EXPECT_EQ(js()->jsEnv->failures()[0].module, "chunk");
    EXPECT_TRUE(engine::Log::Contains("script error: chunk:2: module not found: JS/TSEntrance"));
    app->runFrames(2);
}

TEST_F(ScriptHostTest, DefaultLoaderReadsModulesFromTheCacheByFileName) {
    js()->jscache["TSEntrance"] = "require('JS/Game');";
    DefaultLoader loader;
    EXPECT_TRUE(loader.FileExists("JS/TSEntrance"));
    EXPECT_TRUE(loader.FileExists("TSEntrance"));
    std::string debugPath;
    EXPECT_EQ(loader.ReadFile("JS/TSEntrance", debugPath).value_or(""), "require('JS/Game');");
    // The lookup drops the folder but the debug path keeps it: the root ending in JS/ plus the
    // requested JS/TSEntrance gives JS twice.
    EXPECT_EQ(debugPath, "Assets/ZQ/_Resources/JS/JS/TSEntrance");

    EXPECT_FALSE(loader.FileExists("JS/Game"));
    EXPECT_TRUE(
        engine::Log::Contains("找不到文件JS/Game 可能没有执行 重要步骤/InitGroup", engine::LogLevel::Error));
    // Emptied so that the next check proves a failed read still fills the path.
    debugPath.clear();
    EXPECT_FALSE(loader.ReadFile("JS/Missing", debugPath));
    EXPECT_EQ(debugPath, "Assets/ZQ/_Resources/JS/JS/Missing");
    EXPECT_TRUE(engine::Log::Contains("找不到文件JS/Missing", engine::LogLevel::Error));
}

TEST(DefaultLoaderOutsideARunTest, ReadsTheTextFileUnderItsRoot) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "JS");
    std::ofstream(dir.path() / "JS" / "TSEntrance.txt") << "entry";
    // The root carries its own closing slash, like the default one; the .txt ending is added for
    // reading but left out of the debug path.
    DefaultLoader loader(dir.path().string() + "/");
    EXPECT_TRUE(loader.FileExists("JS/TSEntrance"));
    EXPECT_FALSE(loader.FileExists("JS/Other"));
    std::string debugPath;
    EXPECT_EQ(loader.ReadFile("JS/TSEntrance", debugPath).value_or(""), "entry");
    EXPECT_EQ(debugPath, dir.path().string() + "/JS/TSEntrance");
    EXPECT_FALSE(loader.ReadFile("JS/Other", debugPath));
}

}  // namespace
