#pragma once
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/FindObject.h"
#include "game/core/TypeName.h"

namespace ZQ::Scripts::Core {

// Base of a scene component of which there is one: asking for it finds or makes it. The registered
// instance lives in the running App and reads null once its object is gone.
//
// A subclass that overrides Awake starts it with `if (!claimInstance()) return;`.
template <class T>
class SingletonMono : public engine::Behaviour {
public:
    // The registered one; else an active one found in the loaded scenes; else a new one on a new
    // object named after the class.
    static T* instance() {
        auto& st = state();
        if (T* registered = st.instance.get()) return registered;
        if (T* found = findActiveObject<T>()) {
            st.instance = found;
            return found;
        }
        auto* go = engine::GameObject::Create(typeShortName<T>());
        T* made = go->template AddComponent<T>();
        st.instance = made;  // its Awake may wait for a scene build to finish
        return made;
    }

    void Awake() override { claimInstance(); }

protected:
    // Registers this one, or, when another one is registered, destroys this one's object. True when
    // this one is the instance.
    bool claimInstance() {
        auto& st = state();
        T* self = static_cast<T*>(this);
        if (T* registered = st.instance.get(); registered && registered != self) {
            engine::Destroy(gameObject());
            return false;
        }
        st.instance = self;
        return true;
    }

private:
    struct State {
        engine::Ref<T> instance;
    };
    static State& state() { return engine::App::statics<State>(); }
};

}  // namespace ZQ::Scripts::Core
