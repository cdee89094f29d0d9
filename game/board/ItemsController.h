#pragma once
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"

// The item catalogue component; keeps the ids of every chip of the boards.
class ItemsController : public engine::Behaviour {
public:
    // The chip ids, stored joined with "," under "CHIPS_IDS", read on first use. An absent or empty
    // text reads as one empty entry, which readers skip.
    static std::vector<std::string>& chipsIds();
    static void saveChipsIds(const std::string& id);
    // Removes the first entry equal to id, then stores the list.
    static void removeChipsIds(const std::string& id);

private:
    static void storeChipsIds();
    struct State {
        bool loaded = false;
        std::vector<std::string> chipsIds;
    };
    static State& s() { return engine::App::statics<State>(); }
};
