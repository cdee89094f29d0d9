#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperation.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneManager.h"

namespace engine {

class GameObject;
class Scene;

// The addressable catalog: catalog set-up and updates over the local manifest content/Catalog/catalog.json,
// loads of the assets under content/Catalog by address, and templates registered by address.
// Operations finish at a later frame; tests script how they end.
class AssetCatalog {
public:
    enum class Outcome { Succeed, Fail, Never };
    struct Script {
        Outcome initialize = Outcome::Succeed;
        Outcome check = Outcome::Succeed;
        std::optional<std::vector<std::string>> updates;  // what the check reports; default: the manifest's
        Outcome update = Outcome::Succeed;
        int delayFrames = 1;
        // Template addresses whose asynchronous loads fail, as a download that broke off would.
        std::vector<std::string> failingTemplates;
    };
    static Script& script();

    static AsyncOperationHandle<bool> InitializeAsync();
    static AsyncOperationHandle<std::vector<std::string>> CheckForCatalogUpdates(bool autoReleaseHandle = true);
    static AsyncOperationHandle<std::vector<std::string>> UpdateCatalogs(std::vector<std::string> catalogs,
                                                                         bool autoReleaseHandle = true);
    template <class T>
    static void Release(AsyncOperationHandle<T>& handle) {
        noteRelease();
        handle.release();
    }

    // Text assets by address ("Assets/ZQ/_Resources/Config/global.csv"); blocking, as the tables use.
    static std::optional<TextAsset> LoadTextBlocking(const std::string& address);
    static AsyncOperationHandle<std::vector<TextAsset>> LoadTextAssetsAsync(std::vector<std::string> addresses);

    // Loaded assets by address. Every load is one use of the asset, and ReleaseAsset gives one back; the
    // last release unloads it, so the next load reads the file again. A load of an address the catalog
    // lacks fails (and logs the address). We ship no art or sound, so a texture or sound is any file at
    // its address: a PNG file gives the texture's size; a JSON file may give {"width": w, "height": h}
    // or {"length": seconds}; any other file is a texture of unknown size or a sound of unknown length.
    static AsyncOperationHandle<std::shared_ptr<const TextAsset>> LoadTextAssetAsync(const std::string& address);
    static AsyncOperationHandle<std::shared_ptr<const Texture>> LoadTextureAsync(const std::string& address);
    static std::shared_ptr<const Texture> LoadTextureBlocking(const std::string& address);
    static AsyncOperationHandle<std::shared_ptr<const AudioClip>> LoadAudioClipAsync(const std::string& address);
    // Gives back one use of an asset (a texture, sound, text or template) a load returned; false when
    // the catalog has no use of it left.
    static bool ReleaseAsset(const void* asset);
    template <class T>
    static bool ReleaseAsset(const std::shared_ptr<T>& asset) {
        return ReleaseAsset(static_cast<const void*>(asset.get()));
    }
    // The uses of the asset at an address that are not given back yet.
    static int useCount(const std::string& address);

    // Templates are built by code under an address; a load builds it once into the asset store.
    using TemplateBuilder = std::function<void(GameObject* root)>;
    static void registerTemplate(const std::string& address, TemplateBuilder builder);
    static AsyncOperationHandle<GameObject*> LoadTemplateAsync(const std::string& address);
    static GameObject* LoadTemplateBlocking(const std::string& address);

    // A scene of the build settings by its path; the operation ends with the loaded scene once it is in.
    static AsyncOperationHandle<Scene*> LoadSceneAsync(const std::string& address, LoadSceneMode mode);

    // What was asked, for tests.
    struct Record {
        int initializes = 0, checks = 0, updates = 0, releases = 0;  // releases: of operation handles
        std::vector<std::string> updatedCatalogs;
        std::vector<std::string> assetLoads;     // the address of every asset load asked for, in order
        std::vector<std::string> assetReleases;  // the address of every use given back
    };
    static Record& record();

    struct State;

private:
    static void noteRelease();
};

}  // namespace engine
