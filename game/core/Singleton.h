#pragma once
#include <string>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/core/FindObject.h"
#include "game/core/SingleInstance.h"
#include "game/core/TypeName.h"

// Base of a scene component that a scene must hold: asking for it finds it, never makes it, and says
// so each time there is none. The registered instance lives in the running App and reads null once
// its object is gone.
//
// A subclass that overrides Awake starts it with `if (!claimInstance()) return;`.
template <class T>
class Singleton : public SingleInstance<T> {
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

protected:
    using SingleInstance<T>::claimInstance;

private:
    using SingleInstance<T>::state;
};
