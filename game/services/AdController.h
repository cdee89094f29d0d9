#pragma once
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"

// The rewarded and interstitial ads.
class AdController : public engine::Behaviour {
public:
    // Least seconds between two rewarded videos, set from the user groups at start; 0 at first.
    static int rewardedDelay();
    static void setRewardedDelay(int seconds);

private:
    struct State {
        int rewardedDelay = 0;
    };
    static State& s() { return engine::App::statics<State>(); }
};
