#include "game/core/JSManager.h"

#include "engine/core/Log.h"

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
