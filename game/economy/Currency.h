#pragma once
#include "engine/core/App.h"

// The static currency store.
class Currency {
public:
    // Takes the starting values from the global table.
    static void InitCurrency();

    // The regeneration cap of energy and event energy; not stored.
    static int maxEnergy();
    static void setMaxEnergy(int value);
    // Time of the last event-energy regeneration step, stored under "LastEventEnergyUpdateTime".
    static int LastEventEnergyUpdateTime();
    static void setLastEventEnergyUpdateTime(int value);

private:
    struct State {
        int maxEnergy = 100;
        int lastEventEnergyUpdateTime = 0;
        bool lastEventEnergyUpdateTimeRead = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
