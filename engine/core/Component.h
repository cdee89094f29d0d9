#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), kind_(o.kind_) {}  // the copy belongs to no object until added
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject* gameObject() const { return go_; }
    Transform& transform() const;
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // A copy for Instantiate, or null when the component's type cannot be copied.
    std::unique_ptr<Component> cloneForInstantiate() const {
        if (!cloner_) return nullptr;
        auto c = cloner_(*this);
        c->cloner_ = cloner_;
        return c;
    }

    // What the frame loop needs to know of the component's type, from AddComponent: whether it is a
    // Behaviour and which of the per-frame callbacks it overrides.
    enum Kind : std::uint8_t {
        kKindKnown = 1,
        kBehaviour = 2,
        kUpdates = 4,
        kLateUpdates = 8,
        kFixedUpdates = 16,
        kEveryFrame = kUpdates | kLateUpdates | kFixedUpdates,
    };
    std::uint8_t kind() const { return kind_; }

private:
    friend class GameObject;
    friend class App;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    GameObject* go_ = nullptr;
    Cloner cloner_ = nullptr;
    std::uint8_t kind_ = 0;
};

}  // namespace engine
