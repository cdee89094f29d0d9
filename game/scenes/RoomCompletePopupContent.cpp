#include "game/scenes/PopupContents.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/core/L.h"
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

// Every way out of the popup goes on to the next room, as its continue button does: the button, the
// header's X and a tap on it before the button has grown in. The room controller comes with the main
// scene after the canvas, so a tap finds it when it happens. While the button is still to come, the
// popup says that the next room is on its way.
class ContinueToRoom : public engine::Behaviour {
public:
    engine::Ref<GameObject> continueButton;
    engine::Ref<engine::Text> waiting;

    void OnEnable() override {
        chosen_ = false;
        refresh();
    }
    void Update() override { refresh(); }

    void openRoomClick() {
        if (chosen_) return;  // the first way out wins; the room opens once
        chosen_ = true;
        if (RoomController* rooms = RoomController::instance()) rooms->openRoomClick();
    }

private:
    void refresh() {
        if (!waiting) return;
        const bool coming = !chosen_ && continueButton && continueButton->transform().localScale.x < 0.5f;
        waiting->gameObject()->SetActive(coming);
        if (!coming) return;
        const int dots = static_cast<int>(engine::Time::unscaledTime() * 2) % 3 + 1;
        waiting->text = L::s("The next room is on its way") + std::string(static_cast<std::size_t>(dots), '.');
    }
    bool chosen_ = false;
};
}  // namespace

// The room-complete popup: a cheer for the finished room and the continue button, which grows in after
// the camera's fly-through and opens the next room.
void buildRoomCompletePopupContent(Popup* popup, GameObject* panel) {
    paint(placed("Picture", panel, {0.5f, 0.5f}, {0, 140}, {520, 420}), {1, 1, 1}, false)->sprite =
        "room_complete";
    label(placed("Text", panel, {0.5f, 0.5f}, {0, -160}, {800, 120}), "The room is finished!", 56, kInk);
    auto* next = button("ContinueButton", panel, {0.5f, 0}, {0, 130}, {460, 150}, kButton, "Continue", 56);
    auto* target = popup->gameObject()->AddComponent<ContinueToRoom>();
    target->continueButton = next->gameObject();
    target->waiting = label(placed("WaitingText", panel, {0.5f, 0}, {0, 130}, {800, 80}), "", 40, kInk);
    target->waiting->gameObject()->SetActive(false);
    next->onClick.Bind(target, &ContinueToRoom::openRoomClick);
    if (GameObject* close = panel->child("Header/CloseButton"))
        if (auto* x = close->GetComponent<engine::Button>()) {
            x->onClick.ClearBound();
            x->onClick.Bind(target, &ContinueToRoom::openRoomClick);
        }
}
