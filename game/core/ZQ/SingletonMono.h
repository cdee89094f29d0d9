#pragma once
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/FindObject.h"
#include "game/core/SingleInstance.h"
#include "game/core/TypeName.h"

namespace ZQ::Scripts::Core {

// Base of a scene component of which there is one: asking for it finds or makes it. The registered
// instance lives in the running App and reads null once its object is gone.
//
// A subclass that overrides Awake starts it with `if (!claimInstance()) return;`.
template <class T>
class SingletonMono : public SingleInstance<T> {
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

protected:
    using SingleInstance<T>::claimInstance;

private:
    using SingleInstance<T>::state;
};

}  // namespace ZQ::Scripts::Core
