/*
 * Keeps the table of buildable scenes and owns the loaded ones. The static load and unload calls
 * only check their argument and queue a request; processPending later carries the requests out in
 * order through loadNow and unload. While a builder runs, building_ directs new objects into its
 * scene, otherwise they go to active_. The kept scene and the template store live outside loaded_,
 * so lookups, counts and single loads pass them by and only unloadAll ends them.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// A dot counts only after the last slash: "Assets/Room1.unity" becomes "Assets/Room1", while
// "v1.2/Room1" stays whole.
std::string_view stripExtension(std::string_view p) {
    auto slash = p.rfind('/');
    auto dot = p.rfind('.');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) return p.substr(0, dot);
    return p;
}
std::string_view baseName(std::string_view p) {
    auto slash = p.rfind('/');
    return slash == std::string_view::npos ? p : p.substr(slash + 1);
}
}  // namespace

SceneManager& SceneManager::self() { return App::current().scenes(); }

int SceneManager::registerScene(std::string path, Builder builder, int buildIndex) {
    // A negative index takes one past the highest in use and leaves gaps alone: after 0 and 5
    // comes 6, and an empty table gives 0.
    if (buildIndex < 0) {
        buildIndex = 0;
        for (auto& e : entries_) buildIndex = std::max(buildIndex, e.buildIndex + 1);
    }
    // Registering an index again replaces its old entry.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.buildIndex == buildIndex; }),
                   entries_.end());
    entries_.push_back({buildIndex, std::move(path), std::move(builder)});
    std::sort(entries_.begin(), entries_.end(), [](auto& a, auto& b) { return a.buildIndex < b.buildIndex; });
    return buildIndex;
}

// Each pass covers the whole table before a looser one starts, so a full path beats a bare name,
// and a name beats a path ending. The table is sorted, so the lowest build index wins a tie.
int SceneManager::buildIndexOf(std::string_view pathOrName) const {
    auto want = stripExtension(pathOrName);
    for (auto& e : entries_)
        if (stripExtension(e.path) == want) return e.buildIndex;
    for (auto& e : entries_)
        if (baseName(stripExtension(e.path)) == want) return e.buildIndex;
    // the end of a path, from one of its folders on ("_Merge/Scenes/Room1" for "Assets/_Merge/Scenes/Room1")
    for (auto& e : entries_) {
        auto full = stripExtension(e.path);
        // The strict size test guarantees a character before the match, and that character must be
        // a slash: "Scenes/Room1" matches "Assets/Scenes/Room1", but "cenes/Room1" does not.
        if (full.size() > want.size() && full.substr(full.size() - want.size()) == want &&
            full[full.size() - want.size() - 1] == '/')
            return e.buildIndex;
    }
    return -1;
}

const SceneManager::Entry* SceneManager::entry(int buildIndex) const {
    for (auto& e : entries_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    auto& sm = self();
    if (!sm.entry(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build settings");
        return;
    }
    sm.pending_.push_back({true, buildIndex, mode, 0});
}

void SceneManager::LoadScene(std::string_view pathOrName, LoadSceneMode mode) {
    int index = self().buildIndexOf(pathOrName);
    if (index < 0) {
        Log::Error("Scene '" + std::string(pathOrName) + "' couldn't be loaded because it is not in the build settings");
        return;
    }
    LoadScene(index, mode);
}

void SceneManager::UnloadScene(Scene* scene) {
    if (!scene) return;
    // The handle is queued, not the pointer, so a scene that is already gone when the request runs
    // is just not found.
    self().pending_.push_back({false, scene->buildIndex(), LoadSceneMode::Additive, scene->handle()});
}

void SceneManager::UnloadScene(std::string_view pathOrName) {
    auto& sm = self();
    int index = sm.buildIndexOf(pathOrName);
    for (auto& s : sm.loaded_)
        if (s->buildIndex() == index) {
            UnloadScene(s.get());
            return;
        }
}

Scene* SceneManager::GetActiveScene() { return self().active_; }

// Accepts only a scene found in loaded_; for null, the kept scene or the template store it returns
// false and changes nothing.
bool SceneManager::SetActiveScene(Scene* scene) {
    auto& sm = self();
    for (auto& s : sm.loaded_)
        if (s.get() == scene) {
            sm.active_ = scene;
            return true;
        }
    return false;
}

int SceneManager::sceneCount() { return static_cast<int>(self().loaded_.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& l = self().loaded_;
    return index >= 0 && index < static_cast<int>(l.size()) ? l[index].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : self().loaded_)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& s : self().loaded_)
        if (s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    while (go->parent()) go = go->parent();
    auto& sm = self();
    Scene* keep = sm.dontDestroyScene();
    if (go->scene() == keep) return;
    // Ownership leaves the old scene or parent here and passes to the new scene in the next step.
    auto owned = go->detach();
    if (owned) go->attachTo(std::move(owned), nullptr, keep);
}

void SceneManager::MoveToAssetStore(GameObject* go) {
    if (!go) return;
    while (go->parent()) go = go->parent();
    auto& sm = self();
    if (!sm.assetStore_) {
        // Made on first use, with -1 because it has no entry in the build table.
        sm.assetStore_ = std::make_unique<Scene>("Assets", "", -1, sm.nextHandle_++);
        sm.assetStore_->assetStore_ = true;
    }
    if (go->scene() == sm.assetStore_.get()) return;
    // Must be read before the move, since objects in the store never count as active and the
    // change would go unnoticed.
    bool wasActive = go->activeInHierarchy();
    auto owned = go->detach();
    if (owned) go->attachTo(std::move(owned), nullptr, sm.assetStore_.get());
    if (wasActive) App::current().activationChanged(go);
}

Scene* SceneManager::dontDestroyScene() {
    if (!dontDestroy_) dontDestroy_ = std::make_unique<Scene>("DontDestroyOnLoad", "", -1, nextHandle_++);
    return dontDestroy_.get();
}

Scene* SceneManager::creationTarget() {
    // Comes before active_ so that a scene loaded additively receives its own objects while
    // another scene stays active.
    if (building_) return building_;
    if (active_) return active_;
    // Objects made before any scene was loaded go into an empty one, as on the phone.
    loaded_.push_back(std::make_unique<Scene>("Untitled", "", -1, nextHandle_++));
    active_ = loaded_.back().get();
    return active_;
}

// Destroys the roots first, while the scene is still in loaded_, so that callbacks can still find
// it, and only then removes it.
void SceneManager::unload(Scene* scene) {
    scene->loaded_ = false;
    auto roots = scene->GetRootGameObjects();
    // Held as Refs and tested before use, because destroying one root can run code that destroys a
    // later one.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (r) App::current().destroyNow(r.get());
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it)
        if (it->get() == scene) {
            // Objects made by OnDestroy callbacks while unloading go with it.
            auto owned = std::move(*it);
            // The Scene itself lives on in the moved-out pointer until active_ and building_ no
            // longer point to it.
            loaded_.erase(it);
            if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
            if (building_ == scene) building_ = nullptr;
            break;
        }
}

void SceneManager::loadNow(int buildIndex, LoadSceneMode mode) {
    const Entry* e = entry(buildIndex);
    if (!e) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build settings");
        return;
    }
    if (mode == LoadSceneMode::Single) {
        // Works on a copy of the pointers because unload erases from loaded_.
        std::vector<Scene*> old;
        for (auto& s : loaded_) old.push_back(s.get());
        for (auto* s : old) unload(s);
    }
    std::string name(baseName(stripExtension(e->path)));
    loaded_.push_back(std::make_unique<Scene>(name, e->path, e->buildIndex, nextHandle_++));
    Scene* scene = loaded_.back().get();
    // An additive load becomes active only when no scene is.
    if (mode == LoadSceneMode::Single || !active_) active_ = scene;
    Log::Info("loading scene " + e->path);
    Builder builder = e->builder;  // the table may change while building
    {
        App::BuildScope scope;
        // Saved and put back so that a load run from inside a builder returns to the outer scene
        // afterwards.
        Scene* saved = building_;
        building_ = scene;
        if (builder) builder(*scene);
        building_ = saved;
    }
}

bool SceneManager::processPending() {
    if (pending_.empty()) return false;
    // Taken out before running, so requests made by builders or destroy callbacks wait for the
    // next call instead of growing the list being walked.
    auto list = std::move(pending_);
    pending_.clear();
    for (auto& p : list) {
        if (p.load) {
            loadNow(p.buildIndex, p.mode);
        } else {
            for (auto& s : loaded_)
                if (s->handle() == p.sceneHandle) {
                    unload(s.get());
                    // The loop must end here, as unload has erased an element of the vector it
                    // walks.
                    break;
                }
        }
    }
    return true;
}

// Drops queued requests first, then ends the loaded scenes from last to first, then the kept
// scene, then the templates. The build table stays.
void SceneManager::unloadAll() {
    pending_.clear();
    while (!loaded_.empty()) unload(loaded_.back().get());
    if (dontDestroy_) {
        auto roots = dontDestroy_->GetRootGameObjects();
        std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
        for (auto& r : refs)
            if (r) App::current().destroyNow(r.get());
        dontDestroy_.reset();
    }
    if (assetStore_) {
        auto roots = assetStore_->GetRootGameObjects();
        std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
        for (auto& r : refs)
            if (r) App::current().destroyNow(r.get());
        assetStore_.reset();
    }
}

}  // namespace engine
