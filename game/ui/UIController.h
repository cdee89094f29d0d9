#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/PopupRegistry.h"

namespace engine {
class Camera;
class Canvas;
class GridLayoutGroup;
class Image;
}  // namespace engine
class Popup;
class Task;

// The main scene's canvas UI: every popup, screen and panel registered by its object name when the
// component is created, the screen switch behind the splash fade, the start-up settings of the UI,
// the replay of unfinished payments, the furniture reveal after a task and the tap on furniture.
class UIController : public engine::Behaviour {
public:
    static constexpr float FurnitureUpdateDelay = 0.5f;  // real seconds before a task's furniture shows

    static UIController* instance();
    // By object name. They belong to the run, not to the scene: a reloaded main scene's objects replace
    // the entries of their names.
    static PopupRegistry& popups();
    static PopupRegistry& screens();
    static PopupRegistry& panels();

    // popups[title].showPopup(), .hidePopup(); a name never registered logs an error and does nothing.
    static void showPopup(const std::string& title);
    static void hidePopup(const std::string& title);
    // Switches screens behind the splash; the board's task list follows 0.3 s later (hidden on the
    // way to "RoomUI", shown on the way to "GameUI").
    void showScreen(const std::string& title);
    // The object of some popup of popupsList is active.
    bool isActivePopup() const;
    // Some popup but the board's task list is open and does not hold `except`: the screen under it (or
    // that object) is covered.
    bool isCoveringPopup(const engine::GameObject* except = nullptr) const;
    // Fades the splash in, runs action, fades it out.
    void showHideSplash(std::function<void()> action);

    // After a task was completed from the task list: its room comes up and its furniture appears.
    engine::Routine taskTest(Task* t);
    // After a task was completed from its popup: the focused furniture appears, then its variants.
    engine::Routine furnitureUpdateView(bool withVariants);

    // Editor-set.
    std::vector<engine::Ref<Popup>> popupsList;
    std::vector<engine::Ref<Popup>> screensList;
    std::vector<engine::Ref<Popup>> panelsList;
    engine::Ref<engine::Canvas> canvasUI;  // other features find their widgets under it by path
    engine::Ref<engine::Image> splash;     // full-screen fade; its parent is where rewards fly
    engine::Ref<engine::Camera> cameraUI;
    engine::Ref<engine::GridLayoutGroup> grid;  // the board's cells
    engine::Ref<engine::GameObject> tutorialInfoPanel;
    engine::Ref<engine::GameObject> infoPanel;
    engine::Ref<engine::GameObject> headerCurrencies;
    engine::Ref<engine::GameObject> storageTr;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine tasksPopupLater(bool show);
    engine::Routine replayLostOrders();
    void furnitureTap();

    struct State {
        engine::Ref<UIController> instance;
        PopupRegistry popups;
        PopupRegistry screens;
        PopupRegistry panels;
    };
    static State& s() { return engine::App::statics<State>(); }
};
