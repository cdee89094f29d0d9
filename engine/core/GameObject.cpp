/*
 * Builds and edits the tree of game objects: creation, lookup by name, activation, ordering,
 * reparenting and deep copying. Each placed object is owned by one list, either its parent's
 * children or a scene's roots, and moves between lists through detach and attachTo, which also
 * keep the parent and scene pointers in step. The cached activeInHierarchy flag is recomputed on
 * attachment and by SetActive, then pushed down the tree. Changes are reported to the App while
 * one exists, and activationChanged is sent only when the effective state has flipped.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() {
    if (App::exists()) App::current().hierarchyChanged();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    // The constructor is private, so make_unique cannot reach it. The raw pointer is taken before
    // ownership moves into the parent's or scene's list.
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    if (parent)
        raw->attachTo(std::move(go), parent, nullptr);
    else
        raw->attachTo(std::move(go), nullptr, App::current().scenes().creationTarget());
    return raw;
}

namespace {
// name, or a path "a/b/c": an object named a with the active child path b/c below it.
GameObject* findIn(GameObject* go, std::string_view name) {
    // An inactive object hides its whole subtree, so the search stops here.
    if (!go->activeInHierarchy()) return nullptr;
    auto slash = name.find('/');
    if (slash == std::string_view::npos) {
        if (go->name() == name) return go;
    } else if (go->name() == name.substr(0, slash)) {
        // For "a/b/c" this object must be named "a", and "b/c" is resolved below it. If that child
        // is absent or inactive, the search still goes on into the descendants.
        if (GameObject* below = go->child(name.substr(slash + 1)); below && below->activeInHierarchy())
            return below;
    }
    for (auto& c : go->children())
        if (auto* f = findIn(c.get(), name)) return f;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    auto& sm = App::current().scenes();
    std::vector<Scene*> scenes;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) scenes.push_back(SceneManager::GetSceneAt(i));
    // Searched last, so a match in one of the listed scenes wins over one kept here.
    scenes.push_back(sm.dontDestroyScene());
    for (auto* s : scenes)
        for (auto* r : s->GetRootGameObjects())
            if (auto* f = findIn(r, name)) return f;
    return nullptr;
}

Scene* GameObject::scene() const {
    // Only roots hold a scene pointer; attachTo clears it on children, so the answer comes from
    // the top of the chain.
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

void GameObject::updateActiveInHierarchy() {
    // A root counts as having an active parent unless its scene is an asset store, which keeps
    // templates inactive whatever their own flag says.
    const bool above = parent_ ? parent_->activeInHierarchy_ : !(scene_ && scene_->isAssetStore());
    const bool now = active_ && above;
    if (now == activeInHierarchy_) return;  // the children's follow from it, so they hold already
    activeInHierarchy_ = now;
    for (auto& ch : children_) ch->updateActiveInHierarchy();
}

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    // The own flag can change without any effect: switching on a child of an inactive parent
    // leaves activeInHierarchy false, so activationChanged is not sent.
    bool was = activeInHierarchy_;
    active_ = on;
    updateActiveInHierarchy();
    if (!App::exists()) return;
    App::current().hierarchyChanged();
    if (was != activeInHierarchy_) App::current().activationChanged(this);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index].get();
}

GameObject* GameObject::child(std::string_view path) const {
    auto* t = transform_.Find(path);
    return t ? t->gameObject() : nullptr;
}

// Needs a placed object, with a parent or a scene to supply the list.
int GameObject::siblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int cur = siblingIndex();
    // The list holds at least this object, so the upper bound is never below 0.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (cur == index) return;
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    // The index counts positions after the removal: moving A to 2 in [A, B, C] leaves [B, C], and
    // inserting at 2 gives [B, C, A].
    list.insert(list.begin() + index, std::move(self));
    if (App::exists()) App::current().hierarchyChanged();
}

// Hands ownership to the caller, who must attach the object again or it dies with the returned
// pointer. The result is empty if the object was in no list. The active flag is left stale until
// attachTo recomputes it.
std::unique_ptr<GameObject> GameObject::detach() {
    std::unique_ptr<GameObject> out;
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return out;
    for (auto it = list->begin(); it != list->end(); ++it)
        if (it->get() == this) {
            out = std::move(*it);
            list->erase(it);
            break;
        }
    parent_ = nullptr;
    scene_ = nullptr;
    if (App::exists()) App::current().hierarchyChanged();
    return out;
}

// self must own this very object. Without a parent, scene must not be null.
void GameObject::attachTo(std::unique_ptr<GameObject> self, GameObject* parent, Scene* scene) {
    if (parent) {
        parent_ = parent;
        scene_ = nullptr;
        parent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        scene_ = scene;
        scene->roots_.push_back(std::move(self));
    }
    updateActiveInHierarchy();
    if (App::exists()) App::current().hierarchyChanged();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walking up from the new parent also catches an object being parented to itself; either case
    // would make a cycle of owners.
    for (auto* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("cannot parent " + name_ + " under its own child");
            return;
        }
    bool wasActive = activeInHierarchy_;
    // Position and scene both depend on the old parent chain, so they are read before detach cuts
    // it.
    Vector3 world = transform_.position();
    Scene* oldScene = scene();
    auto self = detach();
    if (!self) return;
    // An object moved out to the root stays in the scene it was in.
    attachTo(std::move(self), parent, parent ? nullptr : oldScene);
    if (worldPositionStays) transform_.setPosition(world);
    if (wasActive != activeInHierarchy_ && App::exists()) App::current().activationChanged(this);
}

void GameObject::attachComponent(std::unique_ptr<Component> c) {
    // The owner is set before componentAdded, so the component can already reach its game object
    // there.
    c->go_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (!App::exists()) return;
    App::current().hierarchyChanged();
    App::current().componentAdded(raw);
}

namespace {
GameObject* cloneTree(const GameObject* src, GameObject* parent, std::unordered_map<const Object*, Object*>& map);
}

// Copies the tree first and fixes references afterwards, since a Ref may point to an object that
// is copied later than the Ref itself.
GameObject* Instantiate(const GameObject* original, GameObject* parent) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    App::BuildScope scope;  // Awake once the whole copy stands, with its references remapped
    detail::CloneContext ctx;
    auto*& cur = detail::currentCloneContext();
    // The previous context is put back after the copy, so an Instantiate running inside another
    // one does not lose the outer list of Refs.
    auto* saved = cur;
    cur = &ctx;
    std::unordered_map<const Object*, Object*> map;
    GameObject* copy = cloneTree(original, parent, map);
    cur = saved;
    for (auto* r : ctx.refs)
        if (auto it = map.find(r->object()); it != map.end()) r->retarget(it->second);
    copy->setName(original->name() + "(Clone)");
    return copy;
}

namespace {
GameObject* cloneTree(const GameObject* src, GameObject* parent, std::unordered_map<const Object*, Object*>& map) {
    // Taken before the copy exists: the copy may be going under the original itself.
    std::vector<const GameObject*> children;
    for (auto& ch : src->children()) children.push_back(ch.get());
    GameObject* dst = GameObject::Create(src->name(), parent);
    // Set before components and children are added, so they join a copy that already has its final
    // active state.
    dst->SetActive(src->activeSelf());
    dst->layer = src->layer;
    dst->tag = src->tag;
    dst->transform().CopyFrom(src->transform());
    map[src] = dst;
    for (auto& c : src->components()) {
        if (c->destroyPending()) continue;
        auto copy = c->cloneForInstantiate();
        if (!copy) {
            Log::Warning("Instantiate: a component of " + src->name() + " cannot be copied and was left out");
            continue;
        }
        // Game objects and components share one map, so Refs to either kind can be redirected. The
        // entry is made before the pointer is moved away.
        map[c.get()] = copy.get();
        dst->attachCopiedComponent(std::move(copy));
    }
    for (auto* ch : children) cloneTree(ch, dst, map);
    return dst;
}
}  // namespace

}  // namespace engine
