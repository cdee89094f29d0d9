/*
 * Serves assets by address from the folder Catalog under the app's content directory, and counts
 * how often each one is in use. Asynchronous calls create an OperationState, queue a closure
 * through State::later and return a handle; the frame hook runs tick, which finishes the operation
 * at a later frame start. Blocking calls take the same acquire or buildTemplate path at once.
 * Files pass resolve, then a reader, then addUse, which enters them in two maps that ReleaseAsset
 * must clear together. The settings in Script steer delays and outcomes, and Record notes what was
 * asked.
 */
#include "engine/assets/AssetCatalog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <typeindex>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Everything the catalog remembers within one App, reached through s(). The frame hook captures
// this, so the object has to stay where it is for as long as the hook can run.
struct AssetCatalog::State {
    State() {
        App::current().addFrameHook(FrameStage::FrameStart, [this] { tick(); });
    }
    Script script;
    Record record;
    std::map<std::string, TemplateBuilder> templates;
    std::map<std::string, Ref<GameObject>> builtTemplates;
    // One loaded asset and its count of uses. For files, hold keeps the asset alive, which also
    // keeps its address from being reused as a key in uses while the entry exists.
    struct Use {
        std::string address;
        std::shared_ptr<const void> hold;  // null for templates, which the asset store keeps
        int uses = 0;
    };
    std::map<const void*, Use> uses;
    // Finds a loaded asset again by type and address. The type is part of the key because one file
    // can be loaded as a text and as a texture, giving two separate assets.
    std::map<std::pair<std::type_index, std::string>, const void*> usedByAddress;
    struct Pending {
        int frames;
        std::function<void()> finish;
    };
    std::vector<Pending> pending;
    // Queues fn to run in a later tick. A delay below 1 counts as 1, so nothing finishes inside
    // the call that asked for it. With delayFrames 3 the count goes 2, 1, 0 and fn runs in the
    // third tick.
    void later(std::function<void()> fn) {
        pending.push_back({script.delayFrames < 1 ? 1 : script.delayFrames, std::move(fn)});
    }
    // Works in two passes: entries that reach zero are first moved out of pending, and only then
    // run. A callback may call later itself, as awaitScene does, and that push could invalidate
    // the iterator if it happened inside the loop. Work queued by a callback is first counted down
    // in the next tick.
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

// The strings listed under "updates" in the manifest. A missing file, broken JSON or another shape
// gives an empty list; parse is told not to throw, and its discarded value fails the is_object
// test.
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

// Queues an operation whose end is scripted. The outcome is fixed when the call is made, while
// make runs only when the operation finishes. The pointer what is kept until then, so it must
// outlive the wait, as a string literal does.
template <class T>
AsyncOperationHandle<T> scheduled(AssetCatalog::Outcome outcome, std::function<T()> make, const char* what) {
    auto st = std::make_shared<detail::OperationState<T>>();
    // Nothing is queued here, so the handle stays pending for good.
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
    // Copied now, so a later change to the script does not alter this check; without a scripted
    // list the manifest is read when the check finishes.
    auto scripted = s().script.updates;
    return scheduled<std::vector<std::string>>(
        s().script.check, [scripted] { return scripted ? *scripted : manifestUpdates(); }, "catalog update check");
}

AsyncOperationHandle<std::vector<std::string>> AssetCatalog::UpdateCatalogs(std::vector<std::string> catalogs, bool) {
    s().record.updates++;
    // Noted at the request, so the names are on record even when the update is scripted to fail.
    s().record.updatedCatalogs.insert(s().record.updatedCatalogs.end(), catalogs.begin(), catalogs.end());
    return scheduled<std::vector<std::string>>(
        s().script.update, [catalogs] { return catalogs; }, "catalog update");
}

namespace {

// Addresses come from content (package and item names, and the catalog that updates change): an
// address that leads outside the catalog's folder, by "..", an absolute path or a link, reads nothing.
bool insideCatalog(const std::filesystem::path& p) {
    std::error_code ec;
    // Resolves links and ".." on both sides before comparing, and tolerates a tail that does not
    // exist, so a missing file gets as far as the "not found" message in resolve.
    const std::filesystem::path root = std::filesystem::weakly_canonical(catalogRoot() / "Assets", ec);
    if (ec) return false;
    const std::filesystem::path full = std::filesystem::weakly_canonical(p, ec);
    if (ec) return false;
    auto r = root.begin();
    auto f = full.begin();
    // Compares whole path components, not characters: a sibling folder named AssetsOld begins with
    // the same letters as Assets but differs as a component, so it is refused.
    for (; r != root.end(); ++r, ++f)
        if (f == full.end() || *f != *r) return false;
    return true;
}

// Turns an address into the path of an existing regular file, or logs and returns nothing. The
// leading "Assets/" is optional: "Assets/a/b.png" and "a/b.png" reach the same file, yet they
// count as two addresses in the use maps, which keep the string as given.
std::optional<std::filesystem::path> resolve(const std::string& address) {
    std::string rel = address;
    if (rel.rfind("Assets/", 0) == 0) rel = rel.substr(7);
    const std::filesystem::path relative(rel);
    std::filesystem::path p = catalogRoot() / "Assets" / relative;
    // The root check is needed because appending an absolute path with / replaces everything to
    // its left.
    if (relative.has_root_path() || !insideCatalog(p)) {
        Log::Error("asset address leaves the catalog: " + address);
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) {
        Log::Error("asset not found in the catalog: " + address);
        return std::nullopt;
    }
    return p;
}

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::shared_ptr<const Texture> readTexture(const std::filesystem::path& p) {
    std::string bytes = readAll(p);
    int width = 0, height = 0;
    static const std::string kPng = "\x89PNG\r\n\x1a\n";
    // Reads four bytes, highest first: 00 00 01 00 gives 256. The cast to unsigned char stops
    // bytes of 0x80 and above from being sign-extended into the result. A value too large for an
    // int becomes 0, the same as an unknown size.
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v > 0x7fffffffu ? 0 : static_cast<int>(v);
    };
    // In a PNG the 8-byte signature is followed by the header chunk's length and type, 4 bytes
    // each, so the width starts at 16 and the height at 20. Both need 24 bytes; a shorter file
    // falls through to the JSON attempt.
    if (bytes.size() >= 24 && bytes.compare(0, kPng.size(), kPng) == 0) {
        width = be32(16);
        height = be32(20);
    } else if (auto j = nlohmann::json::parse(bytes, nullptr, false); j.is_object()) {
        if (j.contains("width") && j["width"].is_number_integer()) width = std::max(0, j["width"].get<int>());
        if (j.contains("height") && j["height"].is_number_integer()) height = std::max(0, j["height"].get<int>());
    }
    return std::make_shared<const Texture>(p.stem().string(), width, height);
}

// The length stays 0 unless the file is a JSON object with a positive number under "length".
std::shared_ptr<const AudioClip> readClip(const std::filesystem::path& p) {
    float length = 0;
    if (auto j = nlohmann::json::parse(readAll(p), nullptr, false);
        j.is_object() && j.contains("length") && j["length"].is_number() && j["length"].get<double>() > 0)
        length = j["length"].get<float>();
    return std::make_shared<const AudioClip>(p.stem().string(), length);
}

std::shared_ptr<const TextAsset> readText(const std::filesystem::path& p) {
    return std::make_shared<const TextAsset>(TextAsset{p.stem().string(), readAll(p)});
}

// Counts one use and links the asset in both maps. Templates pass a null hold, and repeated loads
// of one template come through here again, raising the count of the same entry.
void addUse(const std::string& address, std::type_index type, const void* asset, std::shared_ptr<const void> hold) {
    auto& st = s();
    auto& use = st.uses[asset];
    use.address = address;
    if (hold) use.hold = std::move(hold);
    use.uses++;
    st.usedByAddress[{type, address}] = asset;
}

// One more use of the asset at the address, read now when it is not loaded.
template <class T>
std::shared_ptr<const T> acquire(const std::string& address, std::shared_ptr<const T> (*read)(const std::filesystem::path&),
                                 bool asked = true) {
    auto& st = s();
    // acquireLater passes asked as false because it has already recorded the address; otherwise
    // one load would appear twice.
    if (asked) st.record.assetLoads.push_back(address);
    auto key = std::make_pair(std::type_index(typeid(T)), address);
    if (auto it = st.usedByAddress.find(key); it != st.usedByAddress.end()) {
        auto& use = st.uses[it->second];
        use.uses++;
        // The cast back from void is valid because the key found holds the type T the asset was
        // read as.
        return std::static_pointer_cast<const T>(use.hold);
    }
    auto path = resolve(address);
    // A failed load leaves no entry behind, so the next request looks at the disk again.
    if (!path) return nullptr;
    auto asset = read(*path);
    addUse(address, typeid(T), asset.get(), asset);
    return asset;
}

// Records the address at the request, so assetLoads follows the order of asking. The file is read
// when the operation finishes: of two queued loads of one address, the first reads the file and
// the second shares it, each counting one use.
template <class T>
AsyncOperationHandle<std::shared_ptr<const T>> acquireLater(const std::string& address,
                                                            std::shared_ptr<const T> (*read)(const std::filesystem::path&)) {
    auto st = std::make_shared<detail::OperationState<std::shared_ptr<const T>>>();
    s().record.assetLoads.push_back(address);
    s().later([st, address, read] {
        if (auto asset = acquire<T>(address, read, false))
            st->finish(AsyncOperationStatus::Succeeded, asset);
        else
            st->finish(AsyncOperationStatus::Failed, nullptr, "no asset at " + address);
    });
    return AsyncOperationHandle<std::shared_ptr<const T>>(st);
}

}  // namespace

// Returns a text of the caller's own: it touches neither the use counts nor the record, so there
// is nothing to release.
std::optional<TextAsset> AssetCatalog::LoadTextBlocking(const std::string& address) {
    auto p = resolve(address);
    if (!p) return std::nullopt;
    return TextAsset{p->stem().string(), readAll(*p)};
}

AsyncOperationHandle<std::shared_ptr<const TextAsset>> AssetCatalog::LoadTextAssetAsync(const std::string& address) {
    return acquireLater<TextAsset>(address, &readText);
}

AsyncOperationHandle<std::shared_ptr<const Texture>> AssetCatalog::LoadTextureAsync(const std::string& address) {
    return acquireLater<Texture>(address, &readTexture);
}

std::shared_ptr<const Texture> AssetCatalog::LoadTextureBlocking(const std::string& address) {
    return acquire<Texture>(address, &readTexture);
}

AsyncOperationHandle<std::shared_ptr<const AudioClip>> AssetCatalog::LoadAudioClipAsync(const std::string& address) {
    return acquireLater<AudioClip>(address, &readClip);
}

// Gives back one use. After two loads, the first release lowers the count to 1 and keeps the
// asset, the second unloads it, and a third warns and returns false, as does a null pointer.
bool AssetCatalog::ReleaseAsset(const void* asset) {
    auto& st = s();
    auto it = asset ? st.uses.find(asset) : st.uses.end();
    if (it == st.uses.end()) {
        Log::Warning("released an asset the catalog did not load");
        return false;
    }
    st.record.assetReleases.push_back(it->second.address);
    if (--it->second.uses > 0) return true;
    // The map is keyed by type and address, so entries for this asset are found by scanning the
    // values. They must go before the use entry does, or a later acquire would find a pointer
    // without an asset behind it.
    for (auto u = st.usedByAddress.begin(); u != st.usedByAddress.end();) {
        if (u->second == asset)
            u = st.usedByAddress.erase(u);
        else
            ++u;
    }
    // Drops the catalog's own reference; a caller still holding the shared pointer keeps the asset
    // alive. A template's root remains in builtTemplates, so its next load reuses it.
    st.uses.erase(it);
    return true;
}

// Sums over entries because one address may be loaded under several types: a text loaded twice and
// a texture once give 3.
int AssetCatalog::useCount(const std::string& address) {
    int n = 0;
    for (auto& [asset, use] : s().uses)
        if (use.address == address) n += use.uses;
    return n;
}

// Succeeds even when some addresses do not resolve. Those are left out, so the result may be
// shorter than the request and positions need not match.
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
    // Replaces an earlier builder for the address, but a root that is already built goes on being
    // served.
    s().templates[address] = std::move(builder);
}

namespace {

// The template at the address, built into the asset store the first time; null when none is registered.
GameObject* buildTemplate(const std::string& address, bool asked) {
    auto& state = s();
    if (asked) state.record.assetLoads.push_back(address);
    GameObject* root = nullptr;
    if (auto it = state.builtTemplates.find(address); it != state.builtTemplates.end() && it->second) {
        root = it->second.get();
    } else {
        auto tpl = state.templates.find(address);
        if (tpl == state.templates.end()) {
            Log::Error("no template at " + address);
            return nullptr;
        }
        App::BuildScope scope;
        // The name is the part after the last slash: "Items/chip" gives "chip". Without a slash,
        // npos + 1 wraps to 0 and the whole address is used.
        root = GameObject::Create(address.substr(address.rfind('/') + 1), nullptr);
        SceneManager::MoveToAssetStore(root);
        // The root is moved into the asset store first, so the builder works on an object already
        // there.
        tpl->second(root);
        state.builtTemplates[address] = root;
    }
    addUse(address, typeid(GameObject), root, nullptr);
    return root;
}

// Looks for a scene with the build index whose handle is not in before, and otherwise queues
// itself again. Comparing handles matters because an instance of the same scene may already have
// been loaded when the request was made.
void awaitScene(std::shared_ptr<detail::OperationState<Scene*>> st, int buildIndex, std::vector<int> before) {
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        if (scene->buildIndex() == buildIndex && std::find(before.begin(), before.end(), scene->handle()) == before.end()) {
            st->finish(AsyncOperationStatus::Succeeded, scene);
            return;
        }
    }
    s().later([st, buildIndex, before] { awaitScene(st, buildIndex, before); });
}

}  // namespace

AsyncOperationHandle<GameObject*> AssetCatalog::LoadTemplateAsync(const std::string& address) {
    auto st = std::make_shared<detail::OperationState<GameObject*>>();
    s().record.assetLoads.push_back(address);
    s().later([st, address] {
        // Read as the load finishes, so a test may still add the address after asking. A scripted
        // failure builds nothing and counts no use.
        const auto& failing = s().script.failingTemplates;
        if (std::find(failing.begin(), failing.end(), address) != failing.end()) {
            st->finish(AsyncOperationStatus::Failed, nullptr, "the load of " + address + " failed");
            return;
        }
        if (GameObject* root = buildTemplate(address, false))
            st->finish(AsyncOperationStatus::Succeeded, root);
        else
            st->finish(AsyncOperationStatus::Failed, nullptr, "no template at " + address);
    });
    return AsyncOperationHandle<GameObject*>(st);
}

GameObject* AssetCatalog::LoadTemplateBlocking(const std::string& address) { return buildTemplate(address, true); }

AsyncOperationHandle<Scene*> AssetCatalog::LoadSceneAsync(const std::string& address, LoadSceneMode mode) {
    auto st = std::make_shared<detail::OperationState<Scene*>>();
    s().record.assetLoads.push_back(address);
    int buildIndex = App::current().scenes().buildIndexOf(address);
    if (buildIndex < 0) {
        Log::Error("no scene at " + address);
        // The failure too arrives through the queue, so callers see it at a later frame like other
        // outcomes.
        s().later([st, address] { st->finish(AsyncOperationStatus::Failed, nullptr, "no scene at " + address); });
        return AsyncOperationHandle<Scene*>(st);
    }
    // The load happens at the next frame's start; the operation ends once a new instance is in.
    std::vector<int> before;
    // Must be taken before LoadScene is called, so that the new instance cannot be among the
    // handles awaitScene rules out.
    for (int i = 0; i < SceneManager::sceneCount(); ++i) before.push_back(SceneManager::GetSceneAt(i)->handle());
    SceneManager::LoadScene(buildIndex, mode);
    s().later([st, buildIndex, before] { awaitScene(st, buildIndex, before); });
    return AsyncOperationHandle<Scene*>(st);
}

}  // namespace engine
