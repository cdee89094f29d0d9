#pragma once
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Room;

// The rooms of the game and the opening of a room.
class RoomController : public engine::Behaviour {
public:
    static RoomController* instance();
    // Every room asset in load order; rooms are looked up by id, never by position.
    static std::vector<Room*>& rooms();

    void Awake() override;

private:
    struct State {
        engine::Ref<RoomController> instance;
        std::vector<Room*> rooms;
    };
    static State& s() { return engine::App::statics<State>(); }
};
