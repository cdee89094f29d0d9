#pragma once
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

// The first T on an active object of the loaded scenes, the kept-across-loads one included; null if
// there is none.
template <class T>
T* findActiveObject() {
    auto inScene = [](engine::Scene* scene) -> T* {
        if (!scene) return nullptr;
        for (auto* root : scene->GetRootGameObjects())
            if (auto* found = root->GetComponentInChildren<T>()) return found;
        return nullptr;
    };
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        if (auto* found = inScene(engine::SceneManager::GetSceneAt(i))) return found;
    return inScene(engine::App::current().scenes().dontDestroyScene());
}
