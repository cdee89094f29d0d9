/*
 * Picks one of two child layouts from the screen's shape, once, at Awake.
 */
#include "game/liveops/EventFieldButton.h"

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"

void EventFieldButton::Awake() {
    engine::GameObject* go = gameObject();
    // Also keeps the division below from a zero height.
    if (go->childCount() < 2 || engine::Screen::height() <= 0) return;
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // 1080 by 1920 gives exactly 0.5625 and keeps the first child.
    const bool wide = aspect > 0.5625f;
    go->child(0)->SetActive(!wide);
    go->child(1)->SetActive(wide);
}
