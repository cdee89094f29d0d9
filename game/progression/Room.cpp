/*
 * Fills a room from its data asset and answers which room is unlocked furthest, which is viewed
 * and how far the replay round has come. Answers are kept in the shared State and read from the
 * preferences on first use. Lookups by id search RoomController::rooms(), so they find nothing
 * until that list is loaded.
 */
#include "game/progression/Room.h"

#include "engine/sdk/PublisherSdk.h"
#include "game/board/Item.h"
#include "game/core/SaveController.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"

namespace {
engine::Prefs& prefs() { return engine::App::current().prefs(); }

Room* roomOfId(int id) {
    for (Room* room : RoomController::rooms())
        if (room && room->id == id) return room;
    return nullptr;
}
}  // namespace

void Room::fromJson(Room& room, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "id", room.id);
    in.field(j, "title", room.title);
    in.field(j, "image", room.image);
    room.reward = in.ref<Item>(j, "reward");
}

Room* Room::lastOpenedRoom() {
    auto& st = s();
    if (!st.lastOpenedRoom) {
        st.lastOpenedRoom = roomOfId(prefs().GetInt("LAST_OPENED_ROOM_ID", 1));
        // The cache must be filled before this call, because SendSelfPersonTj reads the cached
        // room directly.
        if (st.lastOpenedRoom && st.firstRead) {
            st.firstRead = false;
            SendSelfPersonTj();
        }
    }
    return st.lastOpenedRoom;
}

// Null only clears the cache: the stored id stays, and the next read looks it up again.
void Room::lastOpenedRoom(Room* room) {
    s().lastOpenedRoom = room;
    s().firstRead = false;
    if (!room) return;
    prefs().SetInt("LAST_OPENED_ROOM_ID", room->id);
    SendSelfPersonTj();
}

void Room::SendSelfPersonTj() {
    Room* room = s().lastOpenedRoom;
    // With 3 as the highest reported id, room 3 stops here and room 4 goes on.
    if (!room || room->id <= prefs().GetInt("CachedLastRoomId", 0)) return;
    prefs().SetInt("CachedLastRoomId", room->id);
    engine::PublisherSdk::current().sendCustomEvent("self_person", {{"self_person", "room" + std::to_string(room->id)}});
}

Room* Room::currentOpenedRoom() {
    auto& st = s();
    if (st.currentOpenedRoom) return st.currentOpenedRoom;
    Room* found = nullptr;
    for (Task* task : TasksController::tasks())
        if (task && task->active()) {
            found = task->room;  // the first active task decides, with its room or without
            break;
        }
    if (!found) found = lastOpenedRoom();
    // The fallback is cached too, so later task changes do not move the view until the setter is
    // called; setting null makes the next read choose again.
    st.currentOpenedRoom = found;
    return found;
}

Room* Room::nextRoom() {
    const Room* last = lastOpenedRoom();
    return last ? roomOfId(last->id + 1) : nullptr;
}

void Room::currentOpenedRoom(Room* room) { s().currentOpenedRoom = room; }

int Room::CompleteRoundRoomId() {
    if (s().completeRoundRoomId == -1) s().completeRoundRoomId = prefs().GetInt("COMPLETE_ROUND_ROOM_ID", 0);
    return s().completeRoundRoomId;
}

void Room::CompleteRoundRoomId(int value) {
    SaveController::save("COMPLETE_ROUND_ROOM_ID", value);
    s().completeRoundRoomId = value;
}

// With 10 rooms, a stored 10 means a replay round and 0 does not.
bool Room::IsHitEnd() { return CompleteRoundRoomId() >= static_cast<int>(RoomController::rooms().size()); }

int Room::hitEndLastOpenedRoomId() {
    if (s().hitEndLastOpenedRoomId == 0) s().hitEndLastOpenedRoomId = prefs().GetInt("HITEND_LAST_OPENED_ROOM_ID", 1);
    return s().hitEndLastOpenedRoomId;
}

void Room::hitEndLastOpenedRoomId(int value) {
    s().hitEndLastOpenedRoomId = value;
    prefs().SetInt("HITEND_LAST_OPENED_ROOM_ID", value);
}
