#pragma once

// The two boards of the game, each with its own tasks, storage queue and kind of energy.
enum class GameMode : int {
    Regular = 0,  // the main board
    Event = 1,    // the board of a timed event
};
