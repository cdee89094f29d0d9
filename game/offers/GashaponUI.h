#pragma once
#include "engine/core/App.h"
#include "engine/core/Math.h"
#include "game/board/ItemType.h"

// The capsule machine's window. Completed with the capsule machine: for now it holds where the
// machine's rewards fly to.
class GashaponUI {
public:
    // The screen position a reward of that type flies to: the coin counter for coins, the ticket and
    // piece counters for tickets and pieces, the other-currency counter for every other currency and
    // the exchange button for board items; the screen origin until the window has been built.
    static engine::Vector2 GetFlyPos(ItemType type);
    // Recorded the first time the window is built; later builds change nothing. The counters' targets
    // sit 50 units left of the counters.
    static void recordFlyPositions(engine::Vector2 coin, engine::Vector2 ticket, engine::Vector2 piece,
                                   engine::Vector2 otherCurrency, engine::Vector2 exchangeButton);

private:
    struct State {
        bool recorded = false;
        engine::Vector2 coin, ticket, piece, other, exchange;
    };
    static State& s() { return engine::App::statics<State>(); }
};
