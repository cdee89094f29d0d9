#pragma once
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class Room;

// The rooms of the game and the opening of a room.
class RoomController : public engine::Behaviour {
public:
    static RoomController* instance();
    // Every room asset in load order; rooms are looked up by id, never by position.
    static std::vector<Room*>& rooms();

    // The loaded room scene's root "Room/3D/Room", looked up once an object "Room" exists; null while no
    // room scene is loaded.
    engine::GameObject* roomTr();
    // Opens the scene of room roomId (-1: the room being viewed) after delay seconds. The room scenes come
    // with the rooms; until then this keeps the last request.
    void openRoom(int roomId, float delay, bool isEvent);
    struct OpenRequest {
        int roomId = 0;
        float delay = 0;
        bool isEvent = false;
    };
    const std::vector<OpenRequest>& openRequests() const { return openRequests_; }

    // Editor-set: the room camera.
    engine::Ref<engine::Camera> cameraRoom;

    void Awake() override;

private:
    engine::Ref<engine::GameObject> roomTr_;
    std::vector<OpenRequest> openRequests_;

    struct State {
        engine::Ref<RoomController> instance;
        std::vector<Room*> rooms;
    };
    static State& s() { return engine::App::statics<State>(); }
};
