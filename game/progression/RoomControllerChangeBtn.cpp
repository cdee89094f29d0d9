#include "game/progression/RoomController.h"

// The room screen's mode switch, run whenever a room opens.
void RoomController::changeBtn(bool isEvent) { (void)isEvent; }
