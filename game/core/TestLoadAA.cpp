/*
 * Loads the template at kCubeAddress when the component starts and instantiates it once the load
 * succeeds with an object.
 */
#include "game/core/TestLoadAA.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"

void TestLoadAA::Start() {
    auto handle = engine::AssetCatalog::LoadTemplateAsync(kCubeAddress);
    handle.onCompleted([](const engine::AsyncOperationHandle<engine::GameObject*>& h) {
        if (h.Status() == engine::AsyncOperationStatus::Succeeded && h.Result()) engine::Instantiate(h.Result());
    });
}
