#include "game/scenes/PopupContents.h"

#include <string>

#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/Slider.h"
#include "engine/core/GameObject.h"
#include "game/progression/LevelPopup.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

using engine::Color;
using engine::GameObject;
using scene_parts::button;
using scene_parts::field;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;
using scene_parts::kInk;

namespace {

constexpr Color kGold{0.93f, 0.66f, 0.18f};
constexpr Color kSlot{1, 1, 1, 0.7f};
constexpr Color kClaim{0.30f, 0.68f, 0.33f};
constexpr int kRewardSlots = 4;

}  // namespace

// The next level's number in a star, its rewards in a row of slots, the experience bar and the claim
// button. rewardsGroup sits straight on the panel, so a slot's fourth ancestor is the canvas: claimed
// rewards fly from there while the popup closes.
void buildLevelPopupContent(Popup* popup, GameObject* panel) {
    auto* view = popup->gameObject()->AddComponent<LevelPopup>();

    label(placed("Caption", panel, {0.5f, 1}, {0, -200}, {800, 60}), "You reached level", 44, kInk);
    auto* star = placed("LevelStar", panel, {0.5f, 1}, {0, -330}, {180, 180});
    paint(star, kGold, false);
    view->txt = field(stretched("LevelText", star), "2", 96, Color{1, 1, 1});

    // between the star and the experience bar, clear of both
    auto* group = placed("RewardsGroup", panel, {0.5f, 0.5f}, {0, -56}, {840, 240});
    auto* row = group->AddComponent<engine::HorizontalLayoutGroup>();  // the shown slots, centred
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->spacing = 10;
    const float width = 200;
    for (int i = 0; i < kRewardSlots; ++i) {
        auto* slot = placed("Slot" + std::to_string(i), group, {0.5f, 0.5f}, {0, 0}, {width, 240});
        paint(slot, kSlot, false);
        label(placed("TitleText", slot, {0.5f, 0}, {0, 30}, {width - 10, 50}), "", 28, kInk);
        slot->SetActive(false);
    }
    view->rewardsGroup = group;

    auto* barGo = placed("ExpProgress", panel, {0.5f, 0}, {0, 280}, {700, 56});
    paint(barGo, {0.85f, 0.82f, 0.78f}, false);
    auto* fill = stretched("Fill", barGo);
    paint(fill, {0.36f, 0.62f, 0.95f}, false);
    auto* slider = barGo->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->interactable = false;  // shows the experience, takes no drags
    label(stretched("ExpText", barGo), "", 34, kInk);
    view->expProgress = barGo;

    auto* claim = button("LevelUpButton", panel, {0.5f, 0}, {0, 130}, {460, 130}, kClaim, "Claim", 56);
    claim->onClick.Bind(view, [](LevelPopup& v) { v.levelUpClick(); });
    view->levelUpButton = claim;
}
