#include "engine/assets/AssetCatalog.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

struct AssetCatalog::State {
    State() {
        App::current().addFrameHook(FrameStage::FrameStart, [this] { tick(); });
    }
    Script script;
    Record record;
    std::map<std::string, TemplateBuilder> templates;
    std::map<std::string, Ref<GameObject>> builtTemplates;
    struct Pending {
        int frames;
        std::function<void()> finish;
    };
    std::vector<Pending> pending;
    void later(std::function<void()> fn) {
        pending.push_back({script.delayFrames < 1 ? 1 : script.delayFrames, std::move(fn)});
    }
    void tick() {
        std::vector<std::function<void()>> due;
        for (auto it = pending.begin(); it != pending.end();) {
            if (--it->frames <= 0) {
                due.push_back(std::move(it->finish));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& f : due) f();
    }
};

namespace {
AssetCatalog::State& s() { return App::statics<AssetCatalog::State>(); }
std::filesystem::path catalogRoot() { return std::filesystem::path(App::current().options().contentDir) / "Catalog"; }

std::vector<std::string> manifestUpdates() {
    std::ifstream in(catalogRoot() / "catalog.json");
    if (!in) return {};
    auto j = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> out;
    if (j.is_object() && j.contains("updates") && j["updates"].is_array())
        for (auto& v : j["updates"])
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

template <class T>
AsyncOperationHandle<T> scheduled(AssetCatalog::Outcome outcome, std::function<T()> make, const char* what) {
    auto st = std::make_shared<detail::OperationState<T>>();
    if (outcome == AssetCatalog::Outcome::Never) return AsyncOperationHandle<T>(st);
    s().later([st, outcome, make = std::move(make), what] {
        if (outcome == AssetCatalog::Outcome::Succeed)
            st->finish(AsyncOperationStatus::Succeeded, make());
        else
            st->finish(AsyncOperationStatus::Failed, T{}, std::string(what) + " failed");
    });
    return AsyncOperationHandle<T>(st);
}
}  // namespace

AssetCatalog::Script& AssetCatalog::script() { return s().script; }
AssetCatalog::Record& AssetCatalog::record() { return s().record; }
void AssetCatalog::noteRelease() { s().record.releases++; }

AsyncOperationHandle<bool> AssetCatalog::InitializeAsync() {
    s().record.initializes++;
    return scheduled<bool>(s().script.initialize, [] { return true; }, "catalog initialisation");
}

AsyncOperationHandle<std::vector<std::string>> AssetCatalog::CheckForCatalogUpdates(bool) {
    s().record.checks++;
    auto scripted = s().script.updates;
    return scheduled<std::vector<std::string>>(
        s().script.check, [scripted] { return scripted ? *scripted : manifestUpdates(); }, "catalog update check");
}

AsyncOperationHandle<std::vector<std::string>> AssetCatalog::UpdateCatalogs(std::vector<std::string> catalogs, bool) {
    s().record.updates++;
    s().record.updatedCatalogs.insert(s().record.updatedCatalogs.end(), catalogs.begin(), catalogs.end());
    return scheduled<std::vector<std::string>>(
        s().script.update, [catalogs] { return catalogs; }, "catalog update");
}

std::optional<TextAsset> AssetCatalog::LoadTextBlocking(const std::string& address) {
    std::string rel = address;
    if (rel.rfind("Assets/", 0) == 0) rel = rel.substr(7);
    std::filesystem::path p = catalogRoot() / "Assets" / rel;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) {
        Log::Error("asset not found in the catalog: " + address);
        return std::nullopt;
    }
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return TextAsset{p.stem().string(), ss.str()};
}

AsyncOperationHandle<std::vector<TextAsset>> AssetCatalog::LoadTextAssetsAsync(std::vector<std::string> addresses) {
    return scheduled<std::vector<TextAsset>>(
        Outcome::Succeed,
        [addresses] {
            std::vector<TextAsset> out;
            for (auto& a : addresses)
                if (auto t = LoadTextBlocking(a)) out.push_back(*t);
            return out;
        },
        "text load");
}

void AssetCatalog::registerTemplate(const std::string& address, TemplateBuilder builder) {
    s().templates[address] = std::move(builder);
}

AsyncOperationHandle<GameObject*> AssetCatalog::LoadTemplateAsync(const std::string& address) {
    auto st = std::make_shared<detail::OperationState<GameObject*>>();
    s().later([st, address] {
        auto& state = s();
        if (auto it = state.builtTemplates.find(address); it != state.builtTemplates.end() && it->second) {
            st->finish(AsyncOperationStatus::Succeeded, it->second.get());
            return;
        }
        auto it = state.templates.find(address);
        if (it == state.templates.end()) {
            Log::Error("no template at " + address);
            st->finish(AsyncOperationStatus::Failed, nullptr, "no template at " + address);
            return;
        }
        GameObject* root = nullptr;
        {
            App::BuildScope scope;
            root = GameObject::Create(address.substr(address.rfind('/') + 1), nullptr);
            SceneManager::MoveToAssetStore(root);
            it->second(root);
        }
        state.builtTemplates[address] = root;
        st->finish(AsyncOperationStatus::Succeeded, root);
    });
    return AsyncOperationHandle<GameObject*>(st);
}

}  // namespace engine
