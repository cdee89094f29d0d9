/*
 * Builds the contents of two popups by code: the scrolling achievement list and the popup that
 * shows a reward. The list builder makes the shared styles first, because the row template keeps a
 * pointer to them, then the star counter and the scroll list, and ends by handing the hidden row
 * to a provider as its prefab. Both popups lay out a reward through the same helper. Texts that
 * hold values start blank or at zero, and the view components receive pointers to them.
 */
#include "engine/canvas/Mask.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Toggle.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "game/board/ItemView.h"
#include "game/liveops/AchievementRewardPopup.h"
#include "game/liveops/AchievementView.h"
#include "game/liveops/AchievementsGroup.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/Popup.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/StyleSettings.h"
#include "game/ui/StyledText.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using namespace scene_parts;

namespace {

constexpr Color kRow{1, 1, 1, 0.85f};
constexpr Color kDoneRow{0.86f, 0.90f, 0.80f, 0.85f};
constexpr Color kBar{0.85f, 0.82f, 0.78f};
constexpr Color kFill{0.36f, 0.62f, 0.95f};
constexpr Color kClaim{0.95f, 0.62f, 0.15f};
constexpr Color kGrey{0.55f, 0.55f, 0.55f};
constexpr float kRowHeight = 230;
constexpr float kRowWidth = 880;

// The reward line: its picture and its count beside it.
ItemView* rewardView(GameObject* parent, Vector2 anchor, Vector2 at, float iconSize, int fontSize) {
    // Everything scales from the icon size, with offsets counted to object centres. For 70 the
    // root is 210 wide, the icon covers 0 to 70 and the text, 130 wide around 140, covers 75 to
    // 205, which leaves 5 units free on either side of it.
    auto* go = placed("Reward", parent, anchor, at, {iconSize * 3, iconSize});
    auto* view = go->AddComponent<ItemView>();
    auto* icon = placed("Icon", go, {0, 0.5f}, {iconSize / 2, 0}, {iconSize, iconSize});
    view->_icon = paint(icon, kWhite, false);
    view->_text = field(placed("Text", go, {0, 0.5f}, {iconSize * 2, 0}, {iconSize * 2 - 10, iconSize}), "",
                        fontSize, kInk, TextAnchor::MiddleLeft);
    view->_currencyTextAnchor = TextAnchor::MiddleLeft;
    view->_itemTextAnchor = TextAnchor::MiddleLeft;
    return view;
}

// The row template: picture, title, stars and description on the left; on the right the reward over
// the progress bar, the activity button, the claim button or the done mark.
AchievementView* rowTemplate(GameObject* content, StyleSettings* styles) {
    auto* row = placed("AchievementView", content, {0.5f, 1}, {0, -kRowHeight / 2}, {kRowWidth, kRowHeight});
    paint(row, kRow, false);
    auto* view = row->AddComponent<AchievementView>();

    view->_icon = paint(placed("Icon", row, {0, 0.5f}, {95, 0}, {150, 150}), kWhite, false);
    // Puts a StyledText on the text's own object, ties it to the shared settings and records it in
    // the view's list. It returns the same text, so it can wrap a field call inside an assignment;
    // the title is recorded before the description.
    auto styled = [&](engine::Text* t) {
        auto* s = t->gameObject()->AddComponent<StyledText>();
        s->_text = t;
        s->_settings = styles;
        view->_styles.emplace_back(s);
        return t;
    };
    // The text column spans 195 to 595 of the 880-wide row. The icon ends at 170 and the right
    // column, 240 wide around 740, starts at 620, so a wider title would run into one of them.
    view->_title = styled(field(placed("Title", row, {0, 1}, {395, -38}, {400, 56}), "", 38, kInk, TextAnchor::MiddleLeft));
    auto* stars = placed("Stars", row, {0, 1}, {395, -92}, {400, 44});
    auto* starsLayout = stars->AddComponent<engine::HorizontalLayoutGroup>();
    starsLayout->spacing = 6;
    starsLayout->childAlignment = TextAnchor::MiddleLeft;
    auto* pool = stars->AddComponent<StarsProvider>();
    pool->_container = stars;
    auto* star = placed("Star", stars, {0, 0.5f}, {22, 0}, {44, 44});
    auto* toggle = star->AddComponent<engine::Toggle>();
    toggle->interactable = false;  // shows a star earned, takes no taps
    auto* off = paint(star, kWhite, false);
    off->sprite = "star_empty";
    auto* on = placed("On", star, {0.5f, 0.5f}, {0, 0}, {44, 44});
    auto* onImage = paint(on, kWhite, false);
    onImage->sprite = "level_star";
    toggle->graphic = onImage;
    star->SetActive(false);
    pool->_tierPrefab = toggle;
    view->_stars = pool;
    view->_description = styled(field(placed("Description", row, {0, 0}, {395, 58}, {400, 96}), "", 30, kInk,
                                      TextAnchor::MiddleLeft));

    // The right column.
    view->_reward = rewardView(row, {1, 1}, {-140, -55}, 70, 34);
    // The bar, the claim button and the activity button share one centre, 140 in from the right
    // and 60 up, and the done mark overlaps them too. They are alternatives: two active at once
    // would be drawn on top of each other.
    auto* barGo = placed("Progress", row, {1, 0}, {-140, 60}, {240, 54});
    paint(barGo, kBar, false);
    auto* fill = stretched("Fill", barGo);
    paint(fill, kFill, false);
    auto* slider = barGo->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->interactable = false;
    auto* bar = barGo->AddComponent<ProgressBar>();
    bar->_slider = slider;
    bar->_text = field(stretched("Text", barGo), "", 30, kInk);
    view->_progress = bar;
    view->_claimButton = button("ClaimButton", row, {1, 0}, {-140, 60}, {240, 90}, kClaim, "Claim", 40);
    auto* activity = button("ActivityButton", row, {1, 0}, {-140, 60}, {240, 90}, kButton, "", 40);
    view->_activityButton = activity;
    // The caption is looked up by its child name, so this line depends on the shared button helper
    // calling its label "Text".
    view->_activityText = activity->gameObject()->child("Text")->GetComponent<engine::Text>();
    auto* done = placed("Completed", row, {1, 0.5f}, {-140, 0}, {120, 120});
    paint(done, kWhite, false)->sprite = "checkmark";
    view->_completionIndicator = done;
    row->SetActive(false);
    return view;
}

}  // namespace

void buildAchievementPopupContent(Popup*, GameObject* panel) {
    const Vector2 size = panel->transform().sizeDelta;
    auto* styles = panel->AddComponent<StyleSettings>();
    styles->_styles = {StyleSettings::Style(false, kInk), StyleSettings::Style(true, kGrey)};

    auto* total = placed("Stars", panel, {0.5f, 1}, {0, -200}, {600, 80});
    paint(placed("Icon", total, {0.5f, 0.5f}, {-60, 0}, {70, 70}), kWhite, false)->sprite = "level_star";
    auto* group = panel->AddComponent<AchievementsGroup>();
    group->_starsCounterText = field(placed("Count", total, {0.5f, 0.5f}, {60, 0}, {140, 80}), "0", 50, kInk,
                                     TextAnchor::MiddleLeft);

    // The panel's sizeDelta must already be its real size. At a height of 1300 the view is 1000
    // tall around 545, so it runs from 45 to 1045 and stops 255 below the top, just under the star
    // counter, which ends at 240. Its width of 900 is a row plus the layout's 10 of padding on
    // each side.
    auto* view = placed("Scroll View", panel, {0.5f, 0}, {0, (size.y - 270) / 2 + 30}, {kRowWidth + 20, size.y - 300});
    auto* content = scene_parts::verticalScrollList(view, size.y - 300);
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 14;
    layout->padding = {10, 10, 6, 6};
    layout->childAlignment = TextAnchor::UpperCenter;

    auto* rows = panel->AddComponent<AchievementProvider>();
    rows->_container = content;
    rows->_tierPrefab = rowTemplate(content, styles);
    group->_itemProvider = rows;
}

void buildAchievementRewardPopupContent(Popup*, GameObject* panel) {
    auto* popup = panel->parent()->AddComponent<AchievementRewardPopup>();
    label(placed("Text", panel, {0.5f, 1}, {0, -240}, {780, 100}), "Well done! Your reward:", 44, kInk);
    popup->_reward = rewardView(panel, {0.5f, 0.5f}, {30, 20}, 160, 60);
    popup->_acceptButton = button("AcceptButton", panel, {0.5f, 0}, {0, 130}, {460, 130}, kButton, "Claim", 56);
}
