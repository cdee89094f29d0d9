#include "engine/canvas/Button.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/core/GameObject.h"
#include "game/progression/TaskPopup.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/TaskSlotParts.h"
#include "game/ui/Popup.h"

using engine::Color;
using engine::GameObject;
using scene_parts::button;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::kInk;

namespace {
constexpr Color kSoft{0.45f, 0.42f, 0.38f};
constexpr Color kDeliver{0.30f, 0.70f, 0.35f};
constexpr Color kFind{0.27f, 0.52f, 0.82f};

// A centred row of slots.
GameObject* slotRow(const char* name, GameObject* panel, float y, int slots, float size, const char* countBg) {
    auto* row = placed(name, panel, {0.5f, 0.5f}, {0, y}, {860, size});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 24;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    for (int i = 0; i < slots; ++i) task_slot_parts::slot(row, "Slot", size, countBg);
    return row;
}
}  // namespace

// The task of a furniture: its title and text, the items it needs against the board, what it pays,
// and the deliver or find button.
void buildTaskPopupContent(Popup* popup, GameObject* panel) {
    auto* task = popup->gameObject()->AddComponent<TaskPopup>();
    task->titleText = label(placed("TitleText", panel, {0.5f, 0.5f}, {0, 350}, {860, 80}), "", 56, kInk);
    task->descText = label(placed("DescText", panel, {0.5f, 0.5f}, {0, 270}, {860, 70}), "", 38, kSoft);
    label(placed("NeedsLabel", panel, {0.5f, 0.5f}, {0, 190}, {860, 50}), "Needs", 34, kSoft);
    task->itemsTr = slotRow("Items", panel, 60, 4, 180, "CountBg");
    label(placed("RewardsLabel", panel, {0.5f, 0.5f}, {0, -90}, {860, 50}), "Rewards", 34, kSoft);
    // not "Rewards": that name hides the slots' counts, and this popup says what each reward pays
    task->rewardsTr = slotRow("RewardSlots", panel, -200, 4, 140, "CountBg");

    auto* deliver = button("CompleteButton", panel, {0.5f, 0.5f}, {0, -400}, {440, 130}, kDeliver, "Deliver", 50);
    deliver->onClick.Bind(task, [](TaskPopup& t) { t.completeClick(); });
    task->completeButton = deliver;
    auto* find = button("FindButton", panel, {0.5f, 0.5f}, {0, -400}, {440, 130}, kFind, "Find", 50);
    find->onClick.Bind(task, [](TaskPopup& t) { t.findClick(); });
    task->findButton = find->gameObject();

    // closing ends the close-up too
    if (GameObject* close = panel->child("Header/CloseButton"))
        if (auto* b = close->GetComponent<engine::Button>()) {
            b->onClick.ClearBound();
            b->onClick.Bind(task, [](TaskPopup& t) { t.hide(); });
        }
}
