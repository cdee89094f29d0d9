#include "game/progression/RoomController.h"

#include "engine/assets/DataAssets.h"
#include "game/progression/Room.h"

RoomController* RoomController::instance() { return s().instance.get(); }
std::vector<Room*>& RoomController::rooms() { return s().rooms; }

void RoomController::Awake() {
    s().instance = this;
    s().rooms = engine::DataAssets::LoadAll<Room>("Rooms");
}
