#pragma once
#include <map>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/board/ItemType.h"

// The static currency store.
class Currency {
public:
    // Takes the starting values from the global table.
    static void InitCurrency();
    // A count of 0 or less does nothing.
    static void Add(ItemType type, int count, const std::string& src = "", bool purchased = false);
    // The counters on screen, one per type; a type once registered is collected as a currency.
    static void registerCounter(ItemType type, engine::GameObject* counter = nullptr);
    static bool hasCounter(ItemType type);

    // The regeneration cap of energy and event energy; not stored.
    static int maxEnergy();
    static void setMaxEnergy(int value);
    // Time of the last event-energy regeneration step, stored under "LastEventEnergyUpdateTime".
    static int LastEventEnergyUpdateTime();
    static void setLastEventEnergyUpdateTime(int value);

private:
    struct State {
        std::map<ItemType, engine::Ref<engine::GameObject>> currencies;
        int maxEnergy = 100;
        int lastEventEnergyUpdateTime = 0;
        bool lastEventEnergyUpdateTimeRead = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
