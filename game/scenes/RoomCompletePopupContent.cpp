#include "game/scenes/PopupContents.h"

#include "engine/core/GameObject.h"
#include "game/progression/RoomController.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

using engine::Color;
using engine::GameObject;
using scene_parts::button;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;
using scene_parts::kButton;
using scene_parts::kInk;

namespace {

// The continue button lives in the popup while the room controller comes with the main scene after
// the canvas, so the tap finds the controller when it happens.
class ContinueToRoom : public engine::Behaviour {
public:
    void openRoomClick() {
        if (RoomController* rooms = RoomController::instance()) rooms->openRoomClick();
    }
};
}  // namespace

// The room-complete popup: a cheer for the finished room and the continue button, which grows in after
// the camera's fly-through and opens the next room.
void buildRoomCompletePopupContent(Popup* popup, GameObject* panel) {
    (void)popup;
    paint(placed("Picture", panel, {0.5f, 0.5f}, {0, 140}, {520, 420}), {1, 0.86f, 0.45f}, false)->sprite =
        "room_complete";
    label(placed("Text", panel, {0.5f, 0.5f}, {0, -160}, {800, 120}), "The room is finished!", 56, kInk);
    auto* next = button("ContinueButton", panel, {0.5f, 0}, {0, 130}, {460, 150}, kButton, "Continue", 56);
    auto* target = next->gameObject()->AddComponent<ContinueToRoom>();
    next->onClick.Bind(target, &ContinueToRoom::openRoomClick);
}
