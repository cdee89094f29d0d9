#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class SceneManager;
}
class RoomController;
class Task;

// The room scenes, at the build indices of their rooms (1 to 3), and the 2D version of room 1 at 13.
// Each holds "Room" (a canvas drawn behind the main canvas), "Room/3D/Room" with one furniture slot per
// story task of the room, siblings in task order, and "Room/CameraRoomTr" with the two reference cameras.
void registerRoomScenes(engine::SceneManager& scenes);
void buildRoomScene(int roomId, bool flat);

// The main scene's room controller with the room camera on its fly-through rig and the aiming helper.
RoomController* buildRoomController();
// How a room scene is drawn: one slot of furniture, and the room with its slots in task order.
struct SlotLook {
    const char* name;
    engine::Vector2 centre;
    engine::Vector2 size;
};

struct RoomLook {
    const char* path;
    engine::Color wall;
    engine::Color floor;
    float floorTop;  // the floor covers the screen from the bottom up to here
    std::vector<SlotLook> slots;
    // The two reference cameras: a tall phone screen, then a tablet.
    float fieldOfView[2];
    float tiltX[2];
    engine::Vector2 window{540, 1480};  // the window's centre on the wall
};

// A room scene's objects from its look, one furniture slot per task in task order; "Room/3D/Room".
engine::GameObject* buildRoomObjects(const RoomLook& look, const std::vector<Task*>& tasks, bool flat);
