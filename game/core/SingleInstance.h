#pragma once
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// What the component singleton bases share: the instance registered for this run, and the rule that a
// second one destroys its own object.
template <class T>
class SingleInstance : public engine::Behaviour {
public:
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

    struct State {
        engine::Ref<T> instance;
    };
    static State& state() { return engine::App::statics<State>(); }
};
