#pragma once
#include <string>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class Chip;

// The board screen's bar under the board: what the selected chip is, and the actions that fit it (sell
// with one undo, a source's speed-up for gems or an ad, a chest's opening and its speed-up, a web's cut,
// a bubble broken for gems or an ad, and the ad level-up and split). It also ends a chip's drag when the
// finger lifts anywhere, and shows the board of the current game mode.
class GameUI : public engine::Behaviour {
public:
    static GameUI* instance();
    // The next refresh offers to undo a sale.
    static bool needUndoButton();
    static void needUndoButton(bool on);
    // Where a short player is sent: the shop, on its section ("Gems", "Coins").
    static void showShop(const std::string& where);

    // Editor-set.
    engine::Ref<engine::Text> itemTitleText;
    engine::Ref<engine::Text> itemDescText;
    engine::Ref<engine::Text> bubbleSecondsLeftText;
    engine::Ref<engine::GameObject> currencyStars;  // the golden stars, inside the event
    engine::Ref<engine::GameObject> costButton;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::GameObject> speedUpButton;
    engine::Ref<engine::Text> speedUpPriceText;
    engine::Ref<engine::GameObject> bubbleButton;
    engine::Ref<engine::Text> bubblePriceText;
    engine::Ref<engine::GameObject> openChestButton;  // its child "AnotherChestText" says why it waits
    engine::Ref<engine::Text> openChestTimeText;
    engine::Ref<engine::GameObject> shopButton;
    engine::Ref<engine::GameObject> SpeedUpChestButton;
    engine::Ref<engine::Text> SpeedUpChestPriceText;
    engine::Ref<engine::Text> SpeedUpChestSecondsLeftText;
    engine::Ref<engine::GameObject> undoButton;
    engine::Ref<engine::Text> undoPriceText;  // the coins the undo takes back
    engine::Ref<engine::GameObject> webUnlockButton;
    engine::Ref<engine::Text> webUnlockPriceText;
    engine::Ref<engine::GameObject> infoButton;  // opens the selected chip's information popup
    engine::Ref<engine::GameObject> infoIcon;
    engine::Ref<Chip> infoIconChip;  // only shown: it copies the selected chip's item
    engine::Ref<engine::Text> timeText;            // the recharge countdown
    engine::Ref<engine::GameObject> timePanel;     // shown with it
    engine::Ref<engine::GameObject> speedUpAdButton;
    engine::Ref<engine::GameObject> levelUpButton;
    engine::Ref<engine::GameObject> splitButton;
    engine::Ref<engine::GameObject> bubbleAdButton;
    engine::Ref<engine::GameObject> expCounter;  // hidden inside the event

    // Rebuilds the bar for the selected chip.
    void updateView();
    void sellChipClick();
    void undoClick();
    void speedUpChipClick();
    void bubbleBreakChipClick();
    void openChestClick();
    void speedUpChestClick();
    void webUnlockClick();
    void speedUpAdClick();
    void levelUpAdClick();
    void splitAdClick();
    void bubbleBreakAdClick();

    // Speed-ups by ad a day: 999 for the unlimited group, 12 with burst ads, else 5.
    static int speedUpAdLimit();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine countdown();
    void offerFreeSpeedUp(Chip* chip);

    engine::RoutineHandle currentTimerCoroutine;
    bool rebuildWhenRecharged_ = false;

    struct State {
        engine::Ref<GameUI> instance;
        bool needUndoButton = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
