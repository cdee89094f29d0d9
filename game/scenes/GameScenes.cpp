#include "game/scenes/GameScenes.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/Loading.h"
#include "game/core/LocalizationController.h"
#include "game/core/SaveController.h"
#include "game/core/TestLoadAA.h"
#include "game/core/TestLoadJS.h"
#include "game/core/TimerController.h"

using engine::GameObject;

void buildBootScene() { GameObject::Create("Loading")->AddComponent<Loading>(); }

void buildStartupScene() { GameObject::Create("TestLoadJS")->AddComponent<TestLoadJS>(); }

void buildMainScene() {
    auto* restore = GameObject::Create("RestorePopup");
    restore->SetActive(false);
    auto* save = GameObject::Create("SaveController")->AddComponent<SaveController>();
    save->restorePopup = restore;
    GameObject::Create("LocalizationController")->AddComponent<LocalizationController>();
    GameObject::Create("TimerController")->AddComponent<TimerController>();
}

void registerGameScenes(engine::SceneManager& scenes) {
    scenes.registerScene("Assets/ZQ/Scenes/Boot", [](engine::Scene&) { buildBootScene(); }, 0);
    scenes.registerScene("Assets/ZQ/Scenes/Startup", [](engine::Scene&) { buildStartupScene(); }, 1);
    scenes.registerScene(TestLoadJS::kMainScenePath, [](engine::Scene&) { buildMainScene(); }, 2);
    engine::AssetCatalog::registerTemplate(TestLoadAA::kCubeAddress, [](GameObject* root) {
        root->transform().sizeDelta = {100, 100};
    });
}
