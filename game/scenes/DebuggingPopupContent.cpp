/*
 * Fills the debugging panel from top to bottom: the user-group rows, the two switches, then the
 * music and restart buttons. Each row carries its own DebuggingUI, which its "+" button calls. The
 * music and restart buttons have none of their own and call the one of row 0, so the rows must be
 * built before them. The toggle calls a separate DebuggingUI on its own box.
 */
#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "engine/core/GameObject.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/DebuggingUI.h"
#include "game/ui/Popup.h"
#include "game/ui/ViewTotalFPS.h"

using engine::Color;
using engine::GameObject;
using scene_parts::button;
using scene_parts::kButton;
using scene_parts::kInk;
using scene_parts::kWhite;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;

namespace {

constexpr int kRows = 6;  // the user groups the panel can show
constexpr int kMusicButtons = 3;
constexpr Color kRow{1, 1, 1, 0.6f};
constexpr Color kTool{0.45f, 0.45f, 0.50f};

// A user group's row: its title, the value chosen and the button that takes the next one.
DebuggingUI* groupRow(GameObject* rows, int index) {
    auto* row = GameObject::Create("Row" + std::to_string(index), rows);
    row->transform().sizeDelta = {900, 100};
    paint(row, kRow, false);
    auto* ui = row->AddComponent<DebuggingUI>();
    ui->titleText = label(placed("Title", row, {0, 0.5f}, {300, 0}, {560, 80}), "", 36, kInk,
                          engine::TextAnchor::MiddleLeft);
    ui->valueText = label(placed("Value", row, {1, 0.5f}, {-250, 0}, {120, 80}), "", 40, kInk);
    auto* next = button("NextButton", row, {1, 0.5f}, {-80, 0}, {120, 80}, kButton, "+", 48);
    next->onClick.Bind(ui, [](DebuggingUI& r) { r.addingGroup(); });
    // Rows past the first are built complete but inactive, so an unused row shows nothing until
    // something activates it.
    row->SetActive(index == 0);  // the first fills the others
    return ui;
}

}  // namespace

void buildDebuggingPopupContent(Popup* popup, GameObject* panel) {
    (void)popup;
    // A row is 100 high with a gap of 10, hence 110 a row and 660 for six. The centre lies 180 + 3
    // * 110 = 510 below the panel's top, which leaves 180 free above the rows. The 3 is half of
    // kRows and must change with it.
    auto* rows = placed("Rows", panel, {0.5f, 1}, {0, -180 - 3 * 110}, {900, kRows * 110});
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    DebuggingUI* first = nullptr;
    for (int i = 0; i < kRows; ++i) {
        DebuggingUI* row = groupRow(rows, i);
        if (i == 0) first = row;
    }

    // The switches: not a group's row, so their parent starts with a caption.
    auto* switches = placed("Switches", panel, {0.5f, 0.5f}, {0, -170}, {900, 200});
    label(placed("Caption", switches, {0.5f, 1}, {0, -30}, {900, 60}), "Switches", 36, kInk);
    auto* mai = placed("FromMAI", switches, {0.5f, 0}, {-230, 60}, {420, 100});
    paint(mai, kRow, false);
    auto* maiRow = mai->AddComponent<DebuggingUI>();
    label(placed("Title", mai, {0, 0.5f}, {150, 0}, {260, 80}), "From MAI", 36, kInk, engine::TextAnchor::MiddleLeft);
    auto* box = placed("Toggle", mai, {1, 0.5f}, {-70, 0}, {80, 80});
    auto* toggle = box->AddComponent<engine::Toggle>();
    // The white box is the part that takes the tap; the smaller check inside it is the graphic the
    // toggle shows and hides, and it is painted so that it takes no taps itself.
    toggle->targetGraphic = paint(box, kWhite);
    toggle->graphic = paint(placed("Check", box, {0.5f, 0.5f}, {0, 0}, {50, 50}), kButton, false);
    toggle->onValueChanged.Bind(maiRow, [](DebuggingUI& r, bool on) { r.fromMAI(on); });
    maiRow->toggle = toggle;
    auto* fps = placed("Fps", switches, {0.5f, 0}, {230, 60}, {420, 100});
    fps->AddComponent<ViewTotalFPS>()->TheLable = label(fps, "", 36, kInk);

    // The gameplay music by number, a button a clip of the music folder (a row holds three), and the
    // restarts.
    const int clips = std::min<int>(static_cast<int>(engine::AudioClip::LoadAll("Music").size()), kMusicButtons);
    for (int i = 0; i < clips; ++i) {
        // Centres the buttons whatever their number: three stand at -300, 0 and 300, two at -150
        // and 150, one at 0. The division has to be in float, or two buttons would be off centre.
        const float x = 300.0f * (static_cast<float>(i) - static_cast<float>(clips - 1) / 2);
        auto* music = button("Music" + std::to_string(i + 1), panel, {0.5f, 0}, {x, 330}, {260, 100}, kTool,
                             "Music " + std::to_string(i + 1), 36);
        // The index is captured by value because the tap comes long after the loop. It counts from
        // 0, while the button's name and caption count from 1.
        music->onClick.Bind(first, [i](DebuggingUI& r) { r.changeMusic(i); });
    }
    auto* reload = button("ReloadButton", panel, {0.5f, 0}, {-230, 140}, {400, 120}, kButton, "Reload", 40);
    reload->onClick.Bind(first, [](DebuggingUI& r) { r.reloadGame(); });
    auto* erase =
        button("EraseButton", panel, {0.5f, 0}, {230, 140}, {400, 120}, {0.85f, 0.35f, 0.30f}, "Erase and reload", 36);
    erase->onClick.Bind(first, [](DebuggingUI& r) { r.deleteReloadGame(); });
}
