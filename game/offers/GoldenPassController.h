#pragma once
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"

// The golden pass of the running event.
class GoldenPassController : public engine::Behaviour {
public:
    // The pass is bought: stored "GOLDEN_PASS" (0/1, default 0), read once, stored on every write.
    static bool isBought();
    static void setIsBought(bool on);

private:
    struct State {
        bool isBought_ = false;
        bool isBoughtDefined_ = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
