#include "game/progression/RoomController.h"

// The replay rounds after the last room.
bool RoomController::nextRoundTasks() { return false; }
