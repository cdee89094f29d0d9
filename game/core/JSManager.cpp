/*
 * Hosts the script environment and opens two windows by name. CacheJS collects script texts, Init
 * creates the environment and evaluates the entry module, and Update ticks it from then on. Init
 * requires the entry module at once, so the cached scripts it needs have to be there before the
 * call.
 */
#include "game/core/JSManager.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/toolkit/GComponent.h"
#include "game/core/InitData.h"
#include "game/minigames/ADPlayMainUI.h"
#include "game/scripting/DefaultLoader.h"
#include "game/ui/TipsUI.h"

namespace {
constexpr int kDebugPort = 6666;
constexpr const char* kEntry = "\n                require('JS/TSEntrance');\n            ";
}  // namespace

void JSManager::OpenModel(const std::string& uiName, const std::string& arg) {
    if (uiName == "TipsUI")
        BaseSprite::Show<TipsUI>(arg);
    else if (uiName == "ADPlayMainUI")
        BaseSprite::Show<ADPlayMainUI>();
}

bool JSManager::CacheJS(const engine::AsyncOperationHandle<std::vector<engine::TextAsset>>& handle) {
    for (auto& asset : handle.Result()) {
        // The call stops at the first duplicate and keeps what it added before: with a cached and
        // b, a, c arriving, b is stored, a makes the call return false and c is not looked at.
        if (jscache.count(asset.name)) {
            engine::Log::Error("script already cached: " + asset.name);
            return false;
        }
        jscache[asset.name] = asset.text;
    }
    return true;
}

// A repeated call builds the new environment first and only then destroys the old one, along with
// its script state.
void JSManager::Init() {
    if (InitData::UseJSDebug()) {
        // The compiled modules straight from the script project, with a debugger to attach.
        auto root = engine::App::current().options().contentDir + "/Catalog/Assets/ZQ/TsProj/output/";
        jsEnv = std::make_unique<JsEnv>(std::make_shared<DefaultLoader>(root), kDebugPort);
    } else {
        jsEnv = std::make_unique<JsEnv>(std::make_shared<DefaultLoader>());
    }
    // The signatures are declared ahead of Eval, so they are in place when the entry module runs.
    jsEnv->UsingAction<int>();
    jsEnv->UsingAction<int, engine::GComponent*>();
    jsEnv->UsingAction<engine::Scene*, engine::LoadSceneMode>();
    jsEnv->UsingAction<engine::GameObject*>();
    jsEnv->UsingAction<std::string>();
    jsEnv->UsingAction<bool>();
    jsEnv->UsingAction<float>();
    jsEnv->UsingFunc<std::string, int>();
    engine::Log::Error("Init JS...");
    jsEnv->Eval(kEntry, "chunk");
}

void JSManager::Update() {
    // Frames can pass before Init has run, and until then there is nothing to tick.
    if (jsEnv) jsEnv->Tick();
}
