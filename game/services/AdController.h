#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"

// The rewarded and interstitial ads. The ad service comes with its own work; until then the build
// behaves as on a channel without ads: every video counts as watched and no interstitial shows.
class AdController : public engine::Behaviour {
public:
    // Least seconds between two rewarded videos, set from the user groups at start; 0 at first.
    static int rewardedDelay();
    static void setRewardedDelay(int seconds);

    // The action a watched rewarded video runs, once.
    static std::function<void()>& giveReward();
    // Shows a rewarded video for the placement; giveReward runs after it was watched.
    static void ShowRewarded(const std::string& placement);
    // Offers an interstitial for the placement; whether one shows is decided here.
    static void ShowInterstitial(const std::string& placement);
    // The placements asked for in this run, oldest first.
    static const std::vector<std::string>& rewardedAsked() { return s().rewardedAsked; }
    static const std::vector<std::string>& interstitialsAsked() { return s().interstitialsAsked; }

private:
    struct State {
        int rewardedDelay = 0;
        std::function<void()> giveReward;
        std::vector<std::string> rewardedAsked;
        std::vector<std::string> interstitialsAsked;
    };
    static State& s() { return engine::App::statics<State>(); }
};
