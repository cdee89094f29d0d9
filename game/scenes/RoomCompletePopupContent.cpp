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

void buildRoomCompletePopupContent(Popup* popup, GameObject* panel) {
    (void)popup;
    (void)panel;
}
