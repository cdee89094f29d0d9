#pragma once
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/time/DateTime.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Scene;
}  // namespace engine

class Room;

// The rooms of the game and the opening of a room: a room's scene is loaded next to the main scene
// behind the splash, one room scene at a time, and the room camera takes its view from the scene.
class RoomController : public engine::Behaviour {
public:
    friend struct RoomController_Wrap;  // scripts read and write what the class keeps to itself

    // The 2D version of room 1, shown to the user group "UG_ROOM2D" 2.
    static constexpr int kRoom2DBuildIndex = 13;

    static RoomController* instance();
    // Every room asset in load order; rooms are looked up by id, never by position.
    static std::vector<Room*>& rooms();

    // The loaded room scene's root "Room/3D/Room", looked up once an object "Room" exists; null while no
    // room scene is loaded.
    engine::GameObject* roomTr();
    // Shows the scene of build index roomId (-1: the room being viewed) after delay more seconds. A
    // second call while one runs replaces it: the newest request is the room that ends up shown.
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

    // The inventory's slot count ("INVENTORY_SLOTS_COUNT"), as the inventory keeps it.
    static int slotsCount();
    static void slotsCount(int value);
    static int newSlotPrice() { return slotsCount() * 10; }

    // The scene a room opening showed last, -1 before any.
    int lastLoadedScene() const { return lastLoadedScene_; }
    // An opening routine is under way (behind the splash).
    static bool opening();
    // The scene to show for a room id: room 1 of the user group "UG_ROOM2D" 2 is the 2D room.
    static int sceneOfRoom(int roomId);

    // Editor-set: the room camera, its fly-through, and the transform that aims the close-ups.
    engine::Ref<engine::Camera> cameraRoom;
    engine::Ref<engine::Animator> cameraRoomAnimator;
    engine::Ref<engine::GameObject> cameraRoomHelper;
    // The room camera's base angles and field of view in the room shown.
    engine::Vector3 cameraRotation{0, 0, 0};
    float cameraFieldOfView = 60;
    // When the event room was entered, and whether that visit is being timed (the mode switch).
    engine::DateTime eventIntoTime;
    bool isRecord = false;

    void Awake() override;
    void Start() override;

private:
    engine::Routine openRoomCoroutine(int roomId, float delay);
    void setCameraFromScene(engine::Scene* scene);
    void completeSequenceArrived();
    engine::Routine completeSequenceWithoutPanel();

    engine::Ref<engine::GameObject> roomTr_;
    int lastLoadedScene_ = -1;

    struct State {
        engine::Ref<RoomController> instance;
        std::vector<Room*> rooms;
        bool firstOpen = true;
        engine::RoutineHandle opening;
        engine::TweenHandle splashFadeOut;
        // Build indices of the room scenes openings have loaded and not yet unloaded.
        std::vector<int> loadedRoomScenes;
    };
    static State& s() { return engine::App::statics<State>(); }
};
