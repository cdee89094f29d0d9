#pragma once
#include <functional>

#include "engine/core/App.h"

class Item;

// What any screen may do with an item.
class ItemExtensions {
public:
    // Opens the item's information popup (the chip's info button, the shop, the leaderboards).
    static void ShowInfo(Item* item);

    // The typed window of the information popup. The screens fill it; until then ShowInfo only logs.
    using InfoWindow = std::function<void(Item*)>;
    static InfoWindow& infoWindow();

private:
    struct State {
        InfoWindow infoWindow;
    };
    static State& s() { return engine::App::statics<State>(); }
};
