#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperation.h"
#include "engine/assets/TextAsset.h"

namespace engine {

class GameObject;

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

    // Templates are built by code under an address; a load builds it once into the asset store.
    using TemplateBuilder = std::function<void(GameObject* root)>;
    static void registerTemplate(const std::string& address, TemplateBuilder builder);
    static AsyncOperationHandle<GameObject*> LoadTemplateAsync(const std::string& address);

    // What was asked, for tests.
    struct Record {
        int initializes = 0, checks = 0, updates = 0, releases = 0;
        std::vector<std::string> updatedCatalogs;
    };
    static Record& record();

    struct State;

private:
    static void noteRelease();
};

}  // namespace engine
