#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class App;

// A scene component with the engine's lifecycle: Awake when created (once its object is active),
// OnEnable/OnDisable with its enabled state, Start before its first Update, then Update, LateUpdate and
// FixedUpdate each frame, and OnDestroy when it goes.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}

    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component: it stops when the component is destroyed or its object
    // is deactivated. On an inactive object nothing starts, as on the phone.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle) { handle.stop(); }
    void StopAllCoroutines();

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    ~Behaviour() override;

private:
    friend class App;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
    bool destroyCalled_ = false;
    std::uint8_t lists_ = 0;   // the frame loop's lists it is on
    std::uint64_t order_ = 0;  // when it was added: the lists run in this order
    App* listedBy_ = nullptr;  // the App whose lists hold it
};

namespace detail {
// The Component::Kind of T: which per-frame callbacks it overrides. A callback T declares but hides
// from us counts as overridden.
template <class T>
constexpr std::uint8_t componentKind() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return Component::kKindKnown;
    } else {
        constexpr auto own = [](auto member) {
            return !std::is_same_v<decltype(member), void (Behaviour::*)()>;
        };
        std::uint8_t kind = Component::kKindKnown | Component::kBehaviour;
        if constexpr (requires { &T::Update; }) {
            if (own(&T::Update)) kind |= Component::kUpdates;
        } else {
            kind |= Component::kUpdates;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if (own(&T::LateUpdate)) kind |= Component::kLateUpdates;
        } else {
            kind |= Component::kLateUpdates;
        }
        if constexpr (requires { &T::FixedUpdate; }) {
            if (own(&T::FixedUpdate)) kind |= Component::kFixedUpdates;
        } else {
            kind |= Component::kFixedUpdates;
        }
        return kind;
    }
}
}  // namespace detail

}  // namespace engine
