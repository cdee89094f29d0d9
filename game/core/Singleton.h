#pragma once
#include <string>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/core/FindObject.h"
#include "game/core/TypeName.h"

// Base of a scene component that a scene must hold: asking for it finds it, never makes it, and says
// so each time there is none. The registered instance lives in the running App and reads null once
// its object is gone.
//
// A subclass that overrides Awake starts it with `if (!claimInstance()) return;`.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        auto& st = state();
        if (T* registered = st.instance.get()) return registered;
        if (T* found = findActiveObject<T>()) {
            st.instance = found;
            return found;
        }
        engine::Log::Warning("An instance of " + typeFullName<T>() +
                             " is needed in the scene, but there is none.");
        return nullptr;
    }
    static bool IsInstance() { return state().instance.get() != nullptr; }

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
