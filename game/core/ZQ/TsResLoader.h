#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/core/SceneManager.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace ZQ::Scripts::Core {

// Loads from the asset catalog by key ("Assets/ZQ/_Resources/CSV/global.csv"). The blocking loads hold
// the main thread until the asset is there; a key the catalog lacks gives nothing and an error line.
class TsResLoader {
public:
    using TemplateLoaded = std::function<void(const engine::AsyncOperationHandle<engine::GameObject*>&)>;

    // A scene-object template; completion gets the operation when it ends.
    static void LoadGameObjectAsync(const std::string& key, TemplateLoaded completion);
    // The same load under the name the mini-games call it by; the result is null when it failed.
    static void LoadPrefab(const std::string& key, TemplateLoaded completion);
    static engine::GameObject* LoadGameObject(const std::string& key);
    static std::optional<engine::TextAsset> LoadTextAsset(const std::string& key);
    static std::shared_ptr<const engine::Texture> LoadTexture(const std::string& key);
    // A sprite is shown by its name; this loads its texture and gives the name ("" when none).
    static std::string LoadSprite(const std::string& key);
    // A scene of the build settings, activated once loaded; the task ends with the scene, or failed.
    static engine::AsyncOperationHandle<engine::Scene*> LoadSceneTask(const std::string& key,
                                                                      engine::LoadSceneMode mode);
    // Gives back a template this loader loaded.
    static void Release(engine::GameObject* obj);
};

}  // namespace ZQ::Scripts::Core
