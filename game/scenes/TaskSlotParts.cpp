/*
 * Builds the slots in which the task popups show items and rewards. slot() makes the backing, puts
 * a shownChip() on it and then, if asked, a count on its background. The measures are fractions of
 * size, so the same code serves large and small slots. The slot, its count and the chip's check
 * mark all start inactive, so whoever fills a slot has to switch on the parts it needs.
 */
#include "game/scenes/TaskSlotParts.h"

#include "game/board/Chip.h"
#include "game/scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;

namespace task_slot_parts {

GameObject* shownChip(GameObject* parent, float size) {
    auto* go = placed("Chip", parent, {0.5f, 0.5f}, {0, 0}, {size, size});
    auto* chip = go->AddComponent<Chip>();
    chip->icon = paint(placed("Icon", go, {0.5f, 0.5f}, {0, 0}, {size * 0.85f, size * 0.85f}), {1, 1, 1}, false);
    auto* check = placed("Checkmark", go, {1, 1}, {-size * 0.15f, -size * 0.15f}, {size * 0.3f, size * 0.3f});
    paint(check, {0.25f, 0.75f, 0.30f}, false);
    label(stretched("Text", check), "ok", static_cast<int>(size * 0.14f), {1, 1, 1});
    check->SetActive(false);
    chip->checkmarkIcon = check;
    return go;
}

GameObject* slot(GameObject* parent, const std::string& name, float size, const std::string& countBgName,
                 bool withCount) {
    auto* go = placed(name, parent, {0.5f, 0.5f}, {0, 0}, {size, size});
    paint(go, {1, 1, 1, 0.6f});
    shownChip(go, size);
    if (withCount) {
        // Made before the text so that it lies behind it. At size 180 both are 144 by 43.2,
        // centred 21.6 above the bottom edge.
        auto* bg = placed(countBgName, go, {0.5f, 0}, {0, size * 0.12f}, {size * 0.8f, size * 0.24f});
        paint(bg, {0.15f, 0.15f, 0.15f, 0.75f}, false);
        bg->SetActive(false);
        auto* count = placed("CountText", go, {0.5f, 0}, {0, size * 0.12f}, {size * 0.8f, size * 0.24f});
        label(count, "", static_cast<int>(size * 0.2f), {1, 1, 1});
        count->SetActive(false);
    }
    go->SetActive(false);
    return go;
}

}  // namespace task_slot_parts
