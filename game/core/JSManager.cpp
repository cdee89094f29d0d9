#include "game/core/JSManager.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

JSManager* JSManager::instance() {
    auto& s = engine::App::statics<State>();
    if (s.instance) return s.instance;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        for (auto* root : engine::SceneManager::GetSceneAt(i)->GetRootGameObjects())
            if (auto* found = root->GetComponentInChildren<JSManager>()) return s.instance = found;
    auto* go = engine::GameObject::Create("JSManager");
    return go->AddComponent<JSManager>();
}

void JSManager::Awake() {
    auto& s = engine::App::statics<State>();
    if (s.instance && s.instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    s.instance = this;
}

void JSManager::OnDestroy() {
    auto& s = engine::App::statics<State>();
    if (s.instance == this) s.instance = nullptr;
}

bool JSManager::CacheJS(const engine::AsyncOperationHandle<std::vector<engine::TextAsset>>& handle) {
    for (auto& asset : handle.Result()) {
        if (jscache.count(asset.name)) {
            engine::Log::Error("script already cached: " + asset.name);
            return false;
        }
        jscache[asset.name] = asset.text;
    }
    return true;
}

void JSManager::Init() { engine::Log::Error("Init JS..."); }
