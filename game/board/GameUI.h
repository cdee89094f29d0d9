#pragma once
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class Chip;

// The board screen's bar under the board: what the selected chip is, and the actions that fit it. So far
// it shows the chip's picture, name and text with its info button, sells it (with one undo) and opens
// chests; it also ends a chip's drag when the finger lifts anywhere, and shows the board of the current
// game mode.
class GameUI : public engine::Behaviour {
public:
    static GameUI* instance();
    // The next refresh offers to undo a sale.
    static bool needUndoButton();
    static void needUndoButton(bool on);

    // Editor-set.
    engine::Ref<engine::Text> itemTitleText;
    engine::Ref<engine::Text> itemDescText;
    engine::Ref<engine::GameObject> costButton;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::GameObject> undoButton;
    engine::Ref<engine::GameObject> openChestButton;
    engine::Ref<engine::Text> openChestTimeText;
    engine::Ref<engine::GameObject> infoButton;  // opens the selected chip's information popup
    engine::Ref<engine::GameObject> infoIcon;
    engine::Ref<Chip> infoIconChip;  // only shown: it copies the selected chip's item

    // Rebuilds the bar for the selected chip.
    void updateView();
    void sellChipClick();
    void undoClick();
    void openChestClick();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct State {
        engine::Ref<GameUI> instance;
        bool needUndoButton = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
