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
constexpr Color kInk{0.20f, 0.20f, 0.20f};
}

// The board's task list: a strip under the header of the board screen that does not dim the board.
Popup* buildTasksPopup(GameObject* canvas) {
    auto* go = stretched("TasksPopup", canvas);
    auto* p = go->AddComponent<Popup>();
    auto* slide = stretched("Tween", go);  // slides whole; only the strip draws
    p->tween = slide;
    auto* strip = placed("Bg", slide, {0.5f, 1}, {0, -245}, {1040, 230});
    paint(strip, {1, 0.97f, 0.88f});
    label(placed("Title", strip, {0.5f, 1}, {0, -35}, {1000, 60}), "Tasks", 44, kInk);
    placed("Content", strip, {0.5f, 0.5f}, {0, -25}, {1000, 150});  // the task cards go here
    go->SetActive(false);
    return p;
}
