#include "game/economy/Currency.h"

#include <algorithm>

#include "game/core/SaveController.h"

void Currency::InitCurrency() {}

void Currency::Add(ItemType type, int count, const std::string&, bool) {
    if (count <= 0) return;
    // until the store proper: the amount goes straight onto the stored value
    const std::string key = "CURRENCY_" + ItemTypeNames::ToString(type);
    const long long value = static_cast<long long>(engine::App::current().prefs().GetInt(key, 0)) + count;
    SaveController::save(key, static_cast<int>(std::min<long long>(value, 2147483647)));
}

void Currency::registerCounter(ItemType type, engine::GameObject* counter) { s().currencies[type] = counter; }
bool Currency::hasCounter(ItemType type) { return s().currencies.count(type) != 0; }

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
