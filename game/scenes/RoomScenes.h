#pragma once

namespace engine {
class SceneManager;
}
class RoomController;

// The room scenes, at the build indices of their rooms (1 to 3), and the 2D version of room 1 at 13.
// Each holds "Room" (a canvas drawn behind the main canvas), "Room/3D/Room" with one furniture slot per
// story task of the room, siblings in task order, and "Room/CameraRoomTr" with the two reference cameras.
void registerRoomScenes(engine::SceneManager& scenes);
void buildRoomScene(int roomId, bool flat);

// The main scene's room controller with the room camera on its fly-through rig and the aiming helper.
RoomController* buildRoomController();
