#include "game/scenes/PopupContents.h"

#include "engine/core/GameObject.h"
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

namespace {
constexpr Color kHeader{0.27f, 0.44f, 0.62f};
constexpr Color kButton{0.30f, 0.70f, 0.35f};
}

// The room screen: the room shows behind it, so only its bars draw; its play button goes to the board.
void buildRoomScreen(Popup* roomUI, UIController* ui) {
    GameObject* go = roomUI->gameObject();
    paint(placed("Top", go, {0.5f, 1}, {0, -60}, {1080, 120}), kHeader);
    auto* play = button("PlayButton", go, {0.5f, 0}, {0, 160}, {420, 170}, kButton, "Play", 64);
    play->onClick.Bind(ui, [](UIController& c) { c.showScreen("GameUI"); });
}
