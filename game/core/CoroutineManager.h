#pragma once
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// A host for the routines of plain classes: one component on the object "CoroutineManager", made on
// first use and kept across scene loads.
class CoroutineManager : public engine::Behaviour {
public:
    static CoroutineManager* Instance();

    void Awake() override;

private:
    struct State {
        engine::Ref<CoroutineManager> instance;
    };
    static State& s() { return engine::App::statics<State>(); }
};
