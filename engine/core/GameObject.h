#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    // A new object at the root of the scene being built, or of the active scene; under parent if given.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // The first active object of that name in the loaded scenes; a name with "/" in it is a path, "a/b"
    // the active child b of an object a.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    int layer = 0;
    std::string tag = "Untagged";

    bool activeSelf() const { return active_; }
    // Active itself and every parent active, outside the templates; kept up to date as they change.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    Scene* scene() const;
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(int index) const;
    GameObject* child(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->kind_ = detail::componentKind<T>();
        if constexpr (std::is_copy_constructible_v<T>)
            c->cloner_ = [](const Component& src) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(src));
            };
        T* raw = c.get();
        attachComponent(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void attachCopiedComponent(std::unique_ptr<Component> c) { attachComponent(std::move(c)); }

private:
    friend class App;
    friend class Scene;
    friend class SceneManager;
    friend GameObject* Instantiate(const GameObject* original, GameObject* parent);
    explicit GameObject(std::string name);

    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->template collect<T>(out, includeInactive);
    }
    void attachComponent(std::unique_ptr<Component> c);
    std::unique_ptr<GameObject> detach();
    void attachTo(std::unique_ptr<GameObject> self, GameObject* parent, Scene* scene);
    // Sets activeInHierarchy from the parent's, and the children's below it where it changed.
    void updateActiveInHierarchy();

    std::string name_;
    bool active_ = true;
    bool activeInHierarchy_ = false;  // until it is placed
    Transform transform_{this};
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for roots; children ask their root
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Copies a hierarchy with its components under parent (or at the scene root). References inside the
// copied tree point at the copies; the copy is named after the original with "(Clone)".
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);

// Copies the object a component sits on, and returns the same component of the copy.
template <class T>
T* Instantiate(const T* original, GameObject* parent = nullptr) {
    if (!original) return nullptr;
    const GameObject* go = original->gameObject();
    auto* copy = Instantiate(go, parent);
    if (!copy) return nullptr;
    // same position among the original's components of that type
    auto originals = go->template GetComponents<T>();
    auto copies = copy->template GetComponents<T>();
    for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i)
        if (originals[i] == original) return copies[i];
    return copy->template GetComponent<T>();
}

template <class T>
T* Component::GetComponent() const {
    return go_ ? go_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return go_ ? go_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return go_ ? go_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
