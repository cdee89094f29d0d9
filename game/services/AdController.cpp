#include "game/services/AdController.h"

int AdController::rewardedDelay() { return s().rewardedDelay; }
void AdController::setRewardedDelay(int seconds) { s().rewardedDelay = seconds; }

std::function<void()>& AdController::giveReward() { return s().giveReward; }

void AdController::ShowRewarded(const std::string& placement) {
    s().rewardedAsked.push_back(placement);
    // taken out first: the action may store the next one
    auto reward = std::move(s().giveReward);
    s().giveReward = nullptr;
    if (reward) reward();
}

void AdController::ShowInterstitial(const std::string& placement) { s().interstitialsAsked.push_back(placement); }
