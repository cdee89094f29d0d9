/*
 * Fills the panels of three popups whose frames, headers included, are already built. Each builder
 * adds a view component to the popup's own object, creates the widgets under the panel and stores
 * pointers to them in that component. The item popup and the contents popup share one chain grid
 * of fixed cells, while the source popup gets two rows instead. Texts start empty, and the parts
 * that depend on the item start inactive, so a freshly built popup shows no item data.
 */
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "game/board/FindPopup.h"
#include "game/board/ItemActiveInfo.h"
#include "game/board/ItemsInfoPanel.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/Anim.h"
#include "game/ui/InfoPopup.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using scene_parts::button;
using scene_parts::kButton;
using scene_parts::kInk;
using scene_parts::kWhite;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;

namespace {

constexpr int kChainCells = 8;  // the longest chain of the catalog
constexpr Vector2 kCell{190, 250};
constexpr Color kCellBg{0.86f, 0.86f, 0.92f};
constexpr Color kCurrent{1, 0.80f, 0.20f};
constexpr Color kReward{1, 0.95f, 0.70f};
constexpr Color kHidden{0.62f, 0.62f, 0.70f};

// One level of a chain: the "Active" view with its picture, level and reward badge, and the
// "Inactive" cover of a level the player does not know.
void chainCell(GameObject* group, int index) {
    auto* cell = GameObject::Create("Cell" + std::to_string(index), group);
    cell->transform().sizeDelta = kCell;

    auto* active = stretched("Active", cell);
    auto* info = active->AddComponent<ItemActiveInfo>();
    auto* tap = active->AddComponent<engine::Button>();
    tap->targetGraphic = paint(active, kCellBg);
    info->Btn = tap;
    // Bg1 fills the whole cell and Inner, created after it, is 16 units smaller each way, so an
    // active Bg1 shows only as a rim 8 units wide. Creating them the other way round would let Bg1
    // cover the cell.
    auto* current = stretched("Bg1", active);
    paint(current, kCurrent, false);
    info->Bg1 = current;
    paint(placed("Inner", active, {0.5f, 0.5f}, {0, 0}, {kCell.x - 16, kCell.y - 16}), kCellBg, false);
    info->Icon = paint(placed("Icon", active, {0.5f, 1}, {0, -122}, {124, 124}), kWhite, false);
    info->LevelText = label(placed("LevelText", active, {0.5f, 0}, {0, 32}, {170, 40}), "", 32, kInk);
    // the reward badge along the top, clear of the picture also while it pulses
    auto* badge = placed("RewardIcon", active, {0.5f, 1}, {0, -32}, {150, 48});
    paint(badge, kReward, false);
    // The coin and the gem share one position at the left of the badge, so only one of them should
    // be active at a time; RewardText takes the space to their right.
    auto* coin = placed("CoinImage", badge, {0, 0.5f}, {26, 0}, {40, 40});
    paint(coin, kWhite, false)->sprite = "coin";
    auto* gem = placed("GemImage", badge, {0, 0.5f}, {26, 0}, {40, 40});
    paint(gem, kWhite, false)->sprite = "gem";
    info->CoinImage = coin;
    info->GemImage = gem;
    info->RewardText = label(placed("RewardText", badge, {1, 0.5f}, {-48, 0}, {90, 44}), "", 28, kInk);
    info->RewardIcon = badge;
    // Highlight, badge and both currency pictures start off, and the cover below does too: a new
    // cell is a plain active view until its state is set.
    for (GameObject* go : {current, badge, coin, gem}) go->SetActive(false);

    auto* cover = stretched("Inactive", cell);
    paint(cover, kHidden, false);
    label(stretched("Text", cover), "?", 96, kWhite);
    cover->SetActive(false);
}

// The chain panel of a popup: four cells a row, its top `offset` below the point it hangs from.
ItemsInfoPanel* chainPanel(GameObject* panel) {
    auto* holder = stretched("ItemsInfoPanel", panel);
    auto* chain = holder->AddComponent<ItemsInfoPanel>();
    // Four columns and three gaps give 4 * 190 + 3 * 20 = 820 units, two rows and one gap give 2 *
    // 250 + 20 = 520. Change the cell size, the spacing or the column count together with this
    // rectangle.
    auto* group = placed("Cells", holder, {0.5f, 0.745f}, {0, -25}, {4 * kCell.x + 3 * 20, 2 * kCell.y + 20});
    // With the pivot on the top edge, the -25 above places the top of the grid and not its middle.
    // On a panel 1000 high that is 745 - 25 = 720 from the bottom, so the cells end at 200, above
    // the buttons, which reach 170.
    group->transform().pivot = {0.5f, 1};
    auto* grid = group->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kCell;
    grid->spacing = {20, 20};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    for (int i = 0; i < kChainCells; ++i) chainCell(group, i);
    chain->_cellsGroup = group;
    return chain;
}

// A row of the finder: what it says, then the source's picture, an arrow and what the source gives.
GameObject* findRow(const std::string& name, GameObject* panel, float y) {
    auto* row = placed(name, panel, {0.5f, 1}, {0, y}, {860, 340});
    label(placed("DescText", row, {0.5f, 1}, {0, -55}, {820, 110}), "", 36, kInk);
    // The pictures stand 200 to either side of the middle and are 180 wide, so each leaves 40
    // units to the arrow's 140 wide box.
    auto* from = placed("Icon1", row, {0.5f, 0}, {-200, 105}, {180, 180});
    paint(from, kWhite, false);
    auto* arrow = label(placed("Arrow", row, {0.5f, 0}, {0, 105}, {140, 80}), "->", 64, kInk)->gameObject();
    auto* nudge = arrow->AddComponent<Anim>();  // the arrow nudges from the source to what it gives
    nudge->duration = 0.6f;
    nudge->anims = {{24, AnimType::LeftRight, engine::Ease::InOutQuad}};
    auto* to = placed("Icon2", row, {0.5f, 0}, {200, 105}, {180, 180});
    paint(to, kWhite, false);
    return row;
}

}  // namespace

void buildInfoPopupContent(Popup* popup, GameObject* panel) {
    auto* info = popup->gameObject()->AddComponent<InfoPopup>();
    // The title belongs to the popup's header, so the header has to exist before this runs;
    // without that child titleText is left as it was.
    if (GameObject* title = panel->child("Header/Title")) info->titleText = title->GetComponent<engine::Text>();
    info->descText = label(placed("DescText", panel, {0.5f, 1}, {0, -205}, {820, 110}), "", 34, kInk);
    info->_panel = chainPanel(panel);
    // the two buttons side by side, or the one shown in the middle
    auto* buttons = placed("Buttons", panel, {0.5f, 0}, {0, 110}, {820, 120});
    // The group places its children, so the zero positions given to both buttons below don't
    // matter. Two buttons take 340 + 60 + 340 = 740 of the 820 units.
    auto* row = buttons->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->spacing = 60;
    auto* find = button("FindButton", buttons, {0.5f, 0.5f}, {0, 0}, {340, 120}, kButton, "Source", 40);
    find->onClick.Bind(popup, [](Popup&) { UIController::showPopup("FindPopup"); });
    info->findButton = find->gameObject();
    auto* contents =
        button("ContentButton", buttons, {0.5f, 0.5f}, {0, 0}, {340, 120}, {0.45f, 0.45f, 0.75f}, "Contents", 40);
    // InfoPopup gets the Button component here, but the game object for the Source button above,
    // whose click is already bound.
    info->_contentButton = contents;
    find->gameObject()->SetActive(false);
    contents->gameObject()->SetActive(false);
}

void buildContentPopupContent(Popup* popup, GameObject* panel) {
    auto* content = popup->gameObject()->AddComponent<ContentPopup>();
    content->_panel = chainPanel(panel);
}

void buildFindPopupContent(Popup* popup, GameObject* panel) {
    auto* find = popup->gameObject()->AddComponent<FindPopup>();
    find->tween = panel;
    // Rows are 340 high and placed by their centres. The first spans 140 to 480 below the panel's
    // top, starting right under the header; the second is centred at 660 and spans 490 to 830,
    // which leaves a gap of 10. It starts hidden, so one row is the default.
    find->info1 = findRow("Info1", panel, -140 - 170);
    find->info2 = findRow("Info2", panel, -140 - 340 - 10 - 170);
    find->info2->SetActive(false);
}
