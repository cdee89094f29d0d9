#include "game/progression/RoomController.h"

#include "engine/assets/DataAssets.h"
#include "engine/canvas/Camera.h"
#include "engine/core/GameObject.h"
#include "game/progression/Room.h"

RoomController* RoomController::instance() { return s().instance.get(); }
std::vector<Room*>& RoomController::rooms() { return s().rooms; }

void RoomController::Awake() {
    s().instance = this;
    s().rooms = engine::DataAssets::LoadAll<Room>("Rooms");
}

engine::GameObject* RoomController::roomTr() {
    if (!roomTr_)
        if (engine::GameObject* room = engine::GameObject::Find("Room")) roomTr_ = room->child("3D/Room");
    return roomTr_.get();
}

void RoomController::openRoom(int roomId, float delay, bool isEvent) { openRequests_.push_back({roomId, delay, isEvent}); }

void RoomController::openRoom(Room* room) { (void)room; }
void RoomController::openRoomClick() { openRoom(-1); }
void RoomController::roomCompleteCheat() {}
int RoomController::slotsCount() { return engine::App::current().prefs().GetInt("INVENTORY_SLOTS_COUNT", 1); }
void RoomController::slotsCount(int value) { engine::App::current().prefs().SetInt("INVENTORY_SLOTS_COUNT", value); }
