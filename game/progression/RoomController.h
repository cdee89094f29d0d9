#pragma once
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Math.h"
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
    void openRoom(int roomId = -1, float delay = 0, bool isEvent = false);
    // The room-complete sequence toward the newly unlocked room (or the last room on the first finish).
    void openRoom(Room* room);
    // The continue button of "RoomCompletePopup".
    void openRoomClick();
    // Starts the next replay round; true on the first finish of the game.
    bool nextRoundTasks();
    // Debug: completes the room being decorated.
    void roomCompleteCheat();
    // The room screen's mode switch when a room opens (the event room or a story room).
    void changeBtn(bool isEvent);

    // The inventory's slot count ("INVENTORY_SLOTS_COUNT"), the same cached value the inventory reads.
    static int slotsCount();
    static void slotsCount(int value);
    static int newSlotPrice() { return slotsCount() * 10; }
    struct OpenRequest {
        int roomId = 0;
        float delay = 0;
        bool isEvent = false;
    };
    const std::vector<OpenRequest>& openRequests() const { return openRequests_; }

    // Editor-set: the room camera, its fly-through, and the transform that aims the close-ups.
    engine::Ref<engine::Camera> cameraRoom;
    engine::Ref<engine::GameObject> cameraRoomAnimator;
    engine::Ref<engine::GameObject> cameraRoomHelper;
    // The room camera's base angles and field of view in the room shown.
    engine::Vector3 cameraRotation{0, 0, 0};
    float cameraFieldOfView = 60;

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
