/*
 * Runs script snippets against a booted game and checks what crosses between the script
 * environment and the C++ classes, in both directions. A snippet goes through run, which hands its
 * result back as a marked line in the engine log, so the log is the channel for results as well as
 * for side effects. A table of small cases covers construction, properties, argument matching and
 * relayed exceptions, while the longer tests cover type registration, events, modules, the
 * start-up path, a story scene and resource loading. The order is boot, then the environment, then
 * module texts, then scripts. The log, the script cache and the game's instances are reached
 * through static accessors, so C++ and script look at the same state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/PackageItem.h"
#include "game/core/InitData.h"
#include "game/core/JSManager.h"
#include "game/core/TestLoadJS.h"
#include "game/core/ZQ/FGUILoader.h"
#include "game/minigames/ADPlay_3_2.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/scripting/AutoStaticCodeRegister.h"
#include "game/scripting/JsEnv.h"
#include "game/ui/UILayerManager.h"
#include "tests/support/GameFixture.h"

namespace {

// A game at its room screen with a script environment of its own, whose modules come from the host's
// script cache.
class ScriptBridgeTest : public testing_support::GameFixture {
protected:
    // The game is booted before the environment is created, so every script in these tests finds a
    // running game behind the host object.
    void SetUp() override {
        boot();
        env = std::make_unique<JsEnv>(std::make_shared<DefaultLoader>());
    }
    void TearDown() override {
        // The environment goes first, the reverse of SetUp. Left to the unique_ptr, it would live
        // until the fixture's destructor, which runs after TearDown, and so would outlast the game
        // its scripts refer to.
        env.reset();
        GameFixture::TearDown();
    }

    // Runs the body of a script function and gives what it returned as text, or "error: " and the
    // message of what it threw.
    std::string run(const std::string& body) {
        const std::string code =
            "host.engine.Log.Info('=> ' + (function () { try { return String((function () {" + body +
            "\n})()); } catch (e) { return 'error: ' + e.message; } })());";
        // A throw inside the body is caught by the script itself and still evaluates successfully.
        // This expectation therefore fails for a body that cannot be evaluated at all, such as one
        // with a syntax error.
        EXPECT_TRUE(env->Eval(code, "JS/Test")) << body;
        // The search goes from the newest line back, because earlier calls leave marked lines too
        // and the body may log lines of its own. rfind with position 0 is a starts-with test, and
        // substr(3) drops the marker, so "=> 2.0" gives "2.0".
        const auto& lines = engine::Log::Lines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->text.rfind("=> ", 0) == 0) return it->text.substr(3);
        return "(nothing)";
    }
    // Puts a module text into the cache, replacing any text of the same name. The key is the bare
    // file name without folders, so "Broken" serves require('JS/Broken'), and the text has to be
    // there before the first require of it.
    void module(const std::string& name, const std::string& text) {
        JSManager::instance()->jscache[name] = text;
    }

    std::unique_ptr<JsEnv> env;
};

// One row of the contract table. The pointers refer to string literals, which live for the whole
// program, so rows can be copied freely.
struct ContractCase {
    const char* name;
    const char* body;
    const char* expected;  // a trailing "*" matches any rest
};

// Adds a table row as parameter to the bridge fixture. Googletest creates a new fixture object for
// each row, so each case starts with its own script environment.
class ScriptContractTest : public ScriptBridgeTest, public testing::WithParamInterface<ContractCase> {};

TEST_P(ScriptContractTest, GivesWhatTheContractPromises) {
    const ContractCase& c = GetParam();
    const std::string got = run(c.body);
    std::string expected = c.expected;
    // The empty check comes first because back() on an empty string is undefined. After the star
    // is dropped only the prefix is compared, so "error: *" accepts any message; a result shorter
    // than the prefix simply compares unequal.
    if (!expected.empty() && expected.back() == '*') {
        expected.pop_back();
        EXPECT_EQ(got.substr(0, expected.size()), expected) << got;
    } else {
        EXPECT_EQ(got, expected);
    }
    // Uses the same environment as the case above, so a case that gave the right text but left the
    // environment unusable still fails.
    EXPECT_EQ(run("return 'still works';"), "still works");  // nothing of the host broke
}

// Pasted in front of a body by literal concatenation. It has no line break, so it does not shift
// the line numbers of the body.
#define CORE "var Core = host.ZQ.Scripts.Core;"

// Results are compared as JavaScript text, so a null inside a joined array is empty, as in
// "2,,true", while a null returned alone reads "null". Writing 7.9 to RewardCoin reads back as 7,
// hence "x7". In ItemKindTests each digit answers for one type number: "0110" for 200, 201, 216
// and 217 means that 201 and 216 count as event items while their outer neighbours do not. Rows
// ending in a star stop before text that follows the part being checked.
const ContractCase kContract[] = {
    // construction runs the class's own field initialisers
    {"ConstructedTask", "var t = new host.Task(); return [t.isForEventGame, t.variant, t.completed].join();",
     "true,-1,false"},
    {"ConstructedItem",
     "var i = new host.Item(); return [i.dropsCount, i.rechargeDuration, i.iterations, i.speedUpPriceCoef, "
     "i.isEnergySpending].join();",
     "10,10,1,1,true"},
    {"ConstructedControllerIsNotTheInstance",
     "var c = new host.ItemsController(); return c.GetInstanceID() !== "
     "host.ItemsController.instance.GetInstanceID() "
     ";",
     "true"},
    {"ConstructedLayerManagerIsNotTheInstance",
     CORE
     "var m = new Core.UILayerManager(); m.ChildrenNum = 5; return Core.UILayerManager.instance.ChildrenNum;",
     "0"},
    {"TypeWithoutConstructor", "new host.engine.toolkit.GTree();",
     "error: invalid arguments to engine.toolkit.GTree constructor"},
    // properties: static and instance, read and write, read-only
    {"StaticPropertyWrite", CORE "Core.InitData.Version = '2.0'; return Core.InitData.Version;", "2.0"},
    {"StaticPropertyWithoutSetter", CORE "Core.InitData.UseJSDebug = true; return Core.InitData.UseJSDebug;",
     "false"},
    {"InstanceNotWritable", "host.ADPlay_3_2.Instance = 5; return host.ADPlay_3_2.Instance;", "null"},
    {"InstanceFields",
     "var t = new host.Task(); t.title = 'x'; t.RewardCoin = 7.9; return t.title + t.RewardCoin;", "x7"},
    {"EnumWrittenUnchecked", "var i = new host.Item(); i.type = 5000; return i.type;", "5000"},
    {"ValueTypeIsACopy",
     "var r = host.RoomController.instance.cameraRotation; r.x = 99; "
     "return host.RoomController.instance.cameraRotation.x !== 99;",
     "true"},
    {"ListIsShared",
     "var l = host.TasksController.tasks; var n = l.Count; l.Add(null); var m = "
     "host.TasksController.tasks.Count; "
     "l.RemoveAt(n); return m - n;",
     "1"},
    {"UnknownIdIsNullInItsPlace",
     "var l = host.ItemsController.GetItemsByIDs('nope;' + host.ItemsController.items.get_Item(0).id); "
     "return [l.Count, l.get_Item(0), l.get_Item(1).id === "
     "host.ItemsController.items.get_Item(0).id].join();",
     "2,,true"},
    {"ItemKindTests",
     "var i = new host.Item(); function kinds(test, types) { return types.map(function (t) { i.type = t; "
     "return i[test] ? 1 : 0; }).join(''); } return [kinds('isEventItem', [200, 201, 216, 217]), "
     "kinds('isMainFieldItem', [41, 199, 42, 43, 200]), kinds('isChest', [33, 9]), kinds('isBooster', [42, "
     "44])]"
     ".join();",
     "0110,11000,10,10"},
    {"TextIgnoresExtraArguments", "return host.L.s('Play', 2);", "Play"},
    // forms that fit no signature
    {"LogWithoutArgument", CORE "Core.Debuger.Log();", "error: invalid arguments to Log"},
    {"LogPlainObject", CORE "Core.Debuger.Log({});", "error: invalid arguments to Log"},
    {"LogPlainObjectContext", CORE "Core.Debuger.LogError('a', {});", "error: invalid arguments to LogError"},
    {"LogHostObjectContext", CORE "Core.Debuger.LogWarning('a', host.ItemsController.instance); return 'ok';",
     "ok"},
    {"PlaySoundWithoutArgument", CORE "Core.FGUILoader.PlaySound();",
     "error: invalid arguments to PlaySound"},
    {"PlaySoundTextAsFlag", CORE "Core.FGUILoader.PlaySound('click', 'yes');",
     "error: invalid arguments to PlaySound"},
    {"PlaySoundNullName", CORE "Core.FGUILoader.PlaySound(null); return 'ok';", "ok"},
    {"OpenRoomText", "host.RoomController.instance.openRoom('2');", "error: invalid arguments to openRoom"},
    {"OpenRoomNumberAndFlag", "host.RoomController.instance.openRoom(1, true);",
     "error: invalid arguments to openRoom"},
    {"OpenRoomFourArguments", "host.RoomController.instance.openRoom(1, 0, false, 4);",
     "error: invalid arguments to openRoom"},
    {"OpenRoomArgumentsBeforeSelf", "host.RoomController.prototype.openRoom.call(null, 'x');",
     "error: invalid arguments to openRoom"},
    {"CompleteTwoArguments", "new host.Task().complete(true, false);",
     "error: invalid arguments to complete"},
    {"CompleteBaseNumber", "new host.Task().completeBase(1);", "error: invalid arguments to completeBase"},
    {"CheckAvailableText", "host.TasksController.checkAvailableDailyTasks('x');",
     "error: invalid arguments to checkAvailableDailyTasks"},
    // self objects and the relay of what the host throws
    {"SelfOfAnotherClass", "host.Task.prototype.activate.call(host.Room.lastOpenedRoom);",
     "error: host exception:null reference*"},
    {"SelfPlainObject", "host.Task.prototype.activate.call({});", "error: host exception:null reference*"},
    {"StoryOfNoScene", "new host.ADPlay_3().PlayStep();",
     "error: host exception:null reference: the component is not part of a scene,stack:*"},
    {"IndexOutOfRange", "host.RoomController.rooms.get_Item(999);",
     "error: host exception:index 999 is out of range,stack:*"},
    {"MissingMember", "host.Task.nothing();", "error: *"},
};

// The row name becomes the last part of the test name, so it must be unique in the table and
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptContractTest, testing::ValuesIn(kContract),
                         [](const testing::TestParamInfo<ContractCase>& info) { return info.param.name; });

TEST_F(ScriptBridgeTest, TheRegistrationListHoldsEachTypeOnceInOrderAndBuildsNothingYet) {
    const auto& list = AutoStaticCodeRegister::Entries();
    // Fatal on mismatch, because the list is indexed up to position 101 further down.
    ASSERT_EQ(list.size(), 232u);
    std::set<std::string> names;
    // insert reports false in second when the name is already in the set, so a duplicate
    // registration fails and is named in the message.
    for (const auto& e : list) EXPECT_TRUE(names.insert(e.type.fullName).second) << e.type.fullName;
    // Positions count from 1, so 48 is checked against list[47]. Only selected entries are pinned;
    // moving one of them, or inserting a type ahead of it, fails here.
    const std::vector<std::pair<int, const char*>> own = {{48, "ZQ.Scripts.Core.Debuger"},
                                                          {49, "ZQ.Scripts.Core.InitData"},
                                                          {50, "ZQ.Scripts.Core.TsResLoader"},
                                                          {51, "ZQ.Scripts.Core.FGUILoader"},
                                                          {52, "ZQ.Scripts.Core.UILayerManager"},
                                                          {54, "ADPlay_3"},
                                                          {55, "RoomController"},
                                                          {56, "Room"},
                                                          {57, "L"},
                                                          {58, "TasksController"},
                                                          {59, "ItemsController"},
                                                          {60, "Item"},
                                                          {61, "Task"},
                                                          {66, "ADPlay_3_2"},
                                                          {101, "engine.toolkit.Stage"}};
    for (auto [position, name] : own) EXPECT_EQ(list[position - 1].type.fullName, name) << position;

    auto& engine = env->engine();
    EXPECT_EQ(engine.registeredNames().size(), 232u);
    // Has to come before the first run in this test, since using a type from script is what gets
    // it built.
    for (const auto& e : list) EXPECT_FALSE(engine.isBuilt(e.type.fullName)) << e.type.fullName;
    // Reading one static property is enough to have Room built, while Task, which the script does
    // not mention, stays unbuilt.
    run("return host.Room.nextRoom;");
    EXPECT_TRUE(engine.isBuilt("Room"));
    EXPECT_FALSE(engine.isBuilt("Task"));
}

TEST_F(ScriptBridgeTest, TheLoggingFacadeLogsAnyValueAndKeepsQuietWhileLoggingIsOff) {
    // The number 5 arrives as the text "5", and LogGreen wraps its text in a color tag.
    run(CORE "Core.Debuger.Log(5); Core.Debuger.LogGreen('green');");
    EXPECT_TRUE(engine::Log::Contains("5", engine::LogLevel::Info));
    EXPECT_TRUE(engine::Log::Contains("<color=green>green</color>"));
    run(CORE
        "Core.InitData.IsLog = false; Core.Debuger.LogBlue('hidden'); Core.Debuger.LogError('hidden too');");
    // "hidden" is also part of "hidden too", so this one check covers both the colored log and the
    // error.
    EXPECT_FALSE(engine::Log::Contains("hidden"));
    // Reads the flag from C++ to show that the script's assignment reached the host's own setting.
    EXPECT_FALSE(InitData::IsLog());
}

TEST_F(ScriptBridgeTest, RoomPropertiesWriteThroughTheirSettersAndTheCacheDoesNot) {
    auto& prefs = app->prefs();
    const int stored = prefs.GetInt("LAST_OPENED_ROOM_ID", 1);
    // The scripts below take get_Item(1), the second room, so at least two are needed.
    ASSERT_GE(RoomController::rooms().size(), 2u);
    EXPECT_EQ(run("host.Room.lastOpenedRoom_ = host.RoomController.rooms.get_Item(1); return "
                  "host.Room.lastOpenedRoom.id;"),
              "2");
    // The cache field already makes lastOpenedRoom answer with room 2, yet the stored preference
    // keeps the value read at the start. The property assignment that follows is what changes it
    // to 2.
    EXPECT_EQ(prefs.GetInt("LAST_OPENED_ROOM_ID", 1), stored);
    run("host.Room.lastOpenedRoom = host.RoomController.rooms.get_Item(1);");
    EXPECT_EQ(prefs.GetInt("LAST_OPENED_ROOM_ID", 1), 2);
}

TEST_F(ScriptBridgeTest, CompletionsReachTheInstancesSubscribersUntilRemovedAndAFailingOneStaysInside) {
    // onDone is kept on host because removal needs the same function object, and a local variable
    // would be lost when this run ends. The second subscriber sits on a separately constructed
    // controller, so raising the event on the instance must not reach it.
    run("var onDone = function (task) { host.engine.Log.Info('done ' + task.id); };"
        "host.TasksController.instance.add_TaskCompleted(onDone);"
        "new host.TasksController().add_TaskCompleted(function (task) { host.engine.Log.Info('stray ' + "
        "task.id); });"
        "host.onDone = onDone;");
    Task* task = Task::firstNew();
    ASSERT_NE(task, nullptr);
    TasksController::instance()->TaskCompleted.Invoke(task);
    EXPECT_TRUE(engine::Log::Contains("done " + task->id));
    EXPECT_FALSE(engine::Log::Contains("stray"));

    // Without this the "done" line from the first Invoke would still be in the log and the check
    // after the removal would fail.
    engine::Log::ClearLines();
    run("host.TasksController.instance.remove_TaskCompleted(host.onDone);\n"
        "host.TasksController.instance.add_TaskCompleted(function () {\n throw new Error('inside'); });");
    // The script's exception does not come out of Invoke; it is recorded as one failure of the
    // environment.
    TasksController::instance()->TaskCompleted.Invoke(task);
    EXPECT_FALSE(engine::Log::Contains("done "));
    ASSERT_EQ(env->failures().size(), 1u);
    EXPECT_EQ(env->failures()[0].text(), "JS/Test:3: inside");
    app->runFrames(2);  // the game goes on
}

TEST_F(ScriptBridgeTest, ModulesComeFromTheCacheByFileNameOnceAndFailWithTheirModuleAndLine) {
    // The text counts up its own exports, so running it twice on the same exports object would
    // give 2 instead of 1.
    module("c.js", "exports.n = (exports.n || 0) + 1; host.engine.Log.Info('c ran');");
    module("Broken", "var a = 1;\nthrow new Error('broken here');");
    module("Typo", "var a = ;");
    // the same text under two paths is two modules; one path runs once
    EXPECT_EQ(run("return [require('a/b/c.js').n, require('x/c.js').n, require('a/b/c.js').n].join();"),
              "1,1,1");
    // Three requires give two runs: a/b/c.js and x/c.js run once each and the repeated path is not
    // run again. One run would mean modules are told apart by file name alone, three that nothing
    // is kept.
    EXPECT_EQ(std::count_if(engine::Log::Lines().begin(), engine::Log::Lines().end(),
                            [](const engine::Log::Line& l) { return l.text == "c ran"; }),
              2);

    // Evaluated directly instead of through run, whose try block would catch the error before it
    // reached the environment's failures. The failure names the module that threw, not JS/Main,
    // which required it.
    EXPECT_FALSE(env->Eval("var x = 1;\nrequire('JS/Broken');", "JS/Main"));
    EXPECT_EQ(env->failures().back().text(), "JS/Broken:2: broken here");
    EXPECT_FALSE(env->Eval("require('JS/Typo');", "JS/Main"));
    EXPECT_EQ(env->failures().back().module, "JS/Typo");

    EXPECT_FALSE(env->Eval("\n\nrequire('JS/Missing');", "JS/Main"));
    EXPECT_EQ(env->failures().back().text(), "JS/Main:3: module not found: JS/Missing");
    EXPECT_TRUE(engine::Log::Contains("找不到文件JS/Missing 可能没有执行 重要步骤/InitGroup",
                                      engine::LogLevel::Error));
    // Each of the three failed evaluations adds exactly one failure, and the successful run adds
    // none.
    EXPECT_EQ(env->failures().size(), 3u);
}

// The host's start-up operation, which the game itself never calls: the module list from the content
// catalog fills the cache, the environment starts and the entry module runs.
TEST_F(ScriptBridgeTest, TheEntryModuleFromContentTakesATourOfTheGame) {
    auto texts = engine::AssetCatalog::LoadTextAssetsAsync(
        {"Assets/ZQ/_Resources/JS/TSEntrance.txt", "Assets/ZQ/_Resources/JS/Sample.txt"});
    // The load is asynchronous, so frames have to pass before the handle is done and can be given
    // to InitPureTS.
    app->runFrames(3);
    ASSERT_TRUE(texts.IsDone());
    auto* boot = engine::GameObject::Find("TestLoadJS")->GetComponent<TestLoadJS>();
    boot->InitPureTS(texts);
    // This is the environment the start-up created, not the fixture's env, so failures of the
    // entry module must be looked for here.
    JsEnv* host = JSManager::instance()->jsEnv.get();
    ASSERT_NE(host, nullptr);

    EXPECT_TRUE(engine::Log::Contains("script: started"));
    EXPECT_TRUE(engine::Log::Contains("script: " + std::to_string(RoomController::rooms().size()) +
                                      " rooms, the first is "));
    EXPECT_TRUE(engine::Log::Contains("tasks, the first is " + Task::firstNew()->id + " in room 1"));
    // The refusal is an expected part of the tour: it shows up as a warning and leaves nothing in
    // failures, as checked further down.
    EXPECT_TRUE(engine::Log::Contains("script: the cabin refused: host exception:null reference",
                                      engine::LogLevel::Warning));

    // The story scene takes a number of frames to arrive. The loop ends as soon as the instance
    // exists and gives up after 120 frames, so a load that never finishes fails the assertion
    // below instead of hanging.
    for (int i = 0; i < 120 && !ADPlay_3_2::Instance(); ++i) app->runFrames(1);
    app->runFrames(2);
    EXPECT_TRUE(engine::Log::Contains("script: window open"));
    engine::GComponent* top = ZQ::Scripts::Core::UILayerManager::instance()->GetLayer(2);
    ASSERT_NE(top, nullptr);
    engine::GObject* tip = nullptr;
    // Searches all children by resource address, so the tip is found wherever it stands in the
    // layer; with several matches the last one is used.
    for (engine::GObject* child : top->children())
        if (child->resourceURL == "ui://CommonUI/TipsUI") tip = child;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->asCom()->GetChild("txt")->text(), "Play");

    ASSERT_NE(ADPlay_3_2::Instance(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("script: the kitchen story plays"));
    EXPECT_EQ(ADPlay_3_2::Instance()->step, 1);

    Task* task = Task::firstNew();
    // Raised from C++ to show that the entry module's subscription is still alive after its code
    // has finished.
    TasksController::instance()->TaskCompleted.Invoke(task);
    EXPECT_TRUE(engine::Log::Contains("script: task " + task->id + " completed"));
    // The streamed message is evaluated only when the expectation fails, so failures()[0] is not
    // touched while the list is empty.
    EXPECT_TRUE(host->failures().empty()) << host->failures()[0].text();

    ADPlay_3_2::UnLoadScene();
    app->runFrames(3);
}

TEST_F(ScriptBridgeTest, TheKitchenStoryIsThereOnlyBetweenItsSceneLoadAndUnload) {
    // The last push runs before the callback, because LoadScene returns before the scene is there.
    // The entries are therefore before the load, right after the call, and on completion, which
    // gives "none,none,story".
    run("host.seen = [host.ADPlay_3_2.Instance];"
        "host.ADPlay_3_2.LoadScene(function () { host.seen.push(host.ADPlay_3_2.Instance); });"
        "host.seen.push(host.ADPlay_3_2.Instance);");
    for (int i = 0; i < 120 && !ADPlay_3_2::Instance(); ++i) app->runFrames(1);
    ASSERT_NE(ADPlay_3_2::Instance(), nullptr);
    EXPECT_EQ(run("return host.seen.map(function (s) { return s === null ? 'none' : 'story'; }).join();"),
              "none,none,story");
    run("host.ADPlay_3_2.UnLoadScene();");
    // Unloading takes effect over the following frames, so the instance is read only after they
    // have run.
    app->runFrames(3);
    EXPECT_EQ(run("return host.ADPlay_3_2.Instance;"), "null");
}

TEST_F(ScriptBridgeTest, AScriptFunctionStandsInForAHostCallbackWithItsArguments) {
    using ZQ::Scripts::Core::FGUILoader;
    // Assigning a script function to the static callback wraps it as a host callable, which C++
    // can then test for presence and call with its native arguments.
    run("host.ZQ.Scripts.Core.FGUILoader.LoadResourceAsync = function (name, extension, type, item) {"
        " host.engine.Log.Info('load ' + name + extension + ' ' + type + ' ' + item); };");
    ASSERT_TRUE(FGUILoader::LoadResourceAsync());
    FGUILoader::LoadResourceAsync()("atlas0", ".png", engine::PackageItemType::Atlas, nullptr);
    // The enum reaches the script as its number and the null item as null, which is why the
    // expected text is built from the cast value and ends in "null".
    EXPECT_TRUE(engine::Log::Contains(
        "load atlas0.png " + std::to_string(static_cast<int>(engine::PackageItemType::Atlas)) + " null"));
    // read back, it is a host callback scripts pass on
    EXPECT_EQ(run("var f = host.ZQ.Scripts.Core.FGUILoader.LoadResourceAsync; "
                  "host.ZQ.Scripts.Core.FGUILoader.LoadResourceAsync = f; return typeof f;"),
              "object");
    // Writing the callback back to itself must leave a callable in place, not an empty one.
    EXPECT_TRUE(FGUILoader::LoadResourceAsync());
}

TEST_F(ScriptBridgeTest, TextAssetsLoadFromTheCatalogWithTheirNameAndText) {
    // The asset name is the file name without folder and extension, so TSEntrance.txt gives
    // "TSEntrance".
    EXPECT_EQ(run("var t = "
                  "host.ZQ.Scripts.Core.TsResLoader.LoadTextAsset('Assets/ZQ/_Resources/JS/TSEntrance.txt');"
                  " return t.name + ' ' + (t.text.indexOf('require') >= 0);"),
              "TSEntrance true");
    // An unknown path gives null to the script, not an exception; a throw would have come back as
    // text starting with "error: ".
    EXPECT_EQ(run("return host.ZQ.Scripts.Core.TsResLoader.LoadTextAsset('Assets/none.txt');"), "null");
}

}  // namespace
