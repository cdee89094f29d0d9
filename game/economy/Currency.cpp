#include "game/economy/Currency.h"

#include "game/core/SaveController.h"

void Currency::InitCurrency() {}

int Currency::maxEnergy() { return s().maxEnergy; }
void Currency::setMaxEnergy(int value) { s().maxEnergy = value; }

int Currency::LastEventEnergyUpdateTime() {
    if (!s().lastEventEnergyUpdateTimeRead) {
        s().lastEventEnergyUpdateTime = engine::App::current().prefs().GetInt("LastEventEnergyUpdateTime", 0);
        s().lastEventEnergyUpdateTimeRead = true;
    }
    return s().lastEventEnergyUpdateTime;
}

void Currency::setLastEventEnergyUpdateTime(int value) {
    s().lastEventEnergyUpdateTime = value;
    s().lastEventEnergyUpdateTimeRead = true;
    SaveController::save("LastEventEnergyUpdateTime", value);
}
