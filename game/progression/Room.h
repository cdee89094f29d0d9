#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/DataAssetReader.h"
#include "engine/core/App.h"

class Item;

// One room to decorate: a data asset of the folder "Rooms". Rooms are numbered from 1 in order, and a
// room's id is also the build index of its scene.
class Room {
public:
    friend struct Room_Wrap;  // scripts read and write what the class keeps to itself

    int id = 0;
    std::string title;  // text key
    std::string image;  // resource path of the picture
    Item* reward = nullptr;  // granted when the room's bar is full

    static void fromJson(Room& room, const nlohmann::json& j, engine::DataAssetReader& in);

    // The furthest unlocked room: the room being decorated, stored as "LAST_OPENED_ROOM_ID" (default 1).
    // None while no room of that id is loaded.
    static Room* lastOpenedRoom();
    static void lastOpenedRoom(Room* room);

    // The room being viewed: set by whoever opens a room; unset, the room of the first active story
    // task, else the furthest unlocked room.
    static Room* currentOpenedRoom();
    static void currentOpenedRoom(Room* room);
    // The room after the furthest unlocked one; none after the last room.
    static Room* nextRoom();
    // Reports the furthest unlocked room to the publisher ("self_person") when it is beyond the highest
    // one reported so far ("CachedLastRoomId").
    static void SendSelfPersonTj();

    // The number of rooms once the last room was finished, 0 during the first playthrough.
    static int CompleteRoundRoomId();
    static void CompleteRoundRoomId(int value);
    // In a replay round: every room has been finished once.
    static bool IsHitEnd();
    // The highest room open in the current replay round.
    static int hitEndLastOpenedRoomId();
    static void hitEndLastOpenedRoomId(int value);

private:
    struct State {
        Room* lastOpenedRoom = nullptr;
        Room* currentOpenedRoom = nullptr;
        bool firstRead = true;
        int completeRoundRoomId = -1;    // -1: not read yet
        int hitEndLastOpenedRoomId = 0;  // 0: not read yet
    };
    static State& s() { return engine::App::statics<State>(); }
};
