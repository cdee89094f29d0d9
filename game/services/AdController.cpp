#include "game/services/AdController.h"

int AdController::rewardedDelay() { return s().rewardedDelay; }
void AdController::setRewardedDelay(int seconds) { s().rewardedDelay = seconds; }
