/*
 * Fills the name registries in Awake, applies the UI-wide settings and makes the package window
 * layers in Start, then looks for a tap on furniture in each Update. Lookups by name go through
 * the registries, so they find nothing until Awake has run, while isActivePopup and
 * isCoveringPopup walk popupsList itself. Steps that must wait run as coroutines or as tween
 * callbacks, and these look their popups and furniture up when they resume, not when they are
 * started.
 */
#include "game/ui/UIController.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/toolkit/GRoot.h"
#include "engine/tween/Tween.h"
#include "game/board/FieldController.h"
#include "game/core/ZQ/FGUILoader.h"
#include "game/progression/Furniture.h"
#include "game/progression/FurnitureClick.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TutorialController.h"
#include "game/progression/VariantsPopup.h"
#include "game/services/SDKManager.h"
#include "game/ui/Popup.h"
#include "game/ui/UILayerManager.h"

namespace {
constexpr float kSplashFadeSeconds = 0.3f;
constexpr float kTasksPopupDelay = 0.3f;

// Empty slots of the editor's list are skipped. The key is the name of the game object, so
// renaming an object breaks the lookups that use its old name.
void registerAll(const std::vector<engine::Ref<Popup>>& list, PopupRegistry& registry) {
    for (const engine::Ref<Popup>& popup : list)
        if (popup) registry.set(popup->gameObject()->name(), popup.get());
}

// The energy-for-ad markers show while the player has not watched that ad yet.
void markEnergyAd(const char* popupName, const char* markerPath, bool show) {
    Popup* popup = UIController::popups()[popupName];
    if (!popup) return;
    if (engine::GameObject* marker = popup->gameObject()->child(markerPath)) marker->SetActive(show);
}

// Uses find because a missing GameUI is an ordinary answer here. A GameUI that is active itself
// but sits under an inactive parent counts as not shown.
bool boardScreenShown() {
    const Popup* gameUI = UIController::screens().find("GameUI");
    return gameUI && gameUI->gameObject()->activeInHierarchy();
}
}  // namespace

UIController* UIController::instance() { return s().instance.get(); }
PopupRegistry& UIController::popups() { return s().popups; }
PopupRegistry& UIController::screens() { return s().screens; }
PopupRegistry& UIController::panels() { return s().panels; }

// The registries must be filled before Start, which already looks popups up in them to set the ad
// markers.
void UIController::Awake() {
    s().instance = this;
    registerAll(popupsList, s().popups);
    registerAll(screensList, s().screens);
    registerAll(panelsList, s().panels);
    // With unscaled time as the default, the splash fade keeps its length when the game's time
    // scale changes.
    engine::Tween::setDefaultUnscaled(true);
    engine::Tween::setTimeScale(1);
    engine::Application::setTargetFrameRate(60);
}

void UIController::Start() {
    // A preference that was never saved reads as 0, so a new player sees the markers; any other
    // value hides all three.
    const bool energyAdNotSeen = engine::App::current().prefs().GetInt("ENERGY_AD_SHOWN", 0) == 0;
    markEnergyAd("EnergyPopup", "Tween/WithVip/Energy/EnergyForAd/First", energyAdNotSeen);
    markEnergyAd("ShopPopup", "Tween/Scroll View/Viewport/Content/EnergyContent/EnergyAd/First", energyAdNotSeen);
    markEnergyAd("ShopEventPopup", "Tween/Scroll View/Viewport/Content/EnergyContent/EnergyAd/First",
                 energyAdNotSeen);
    FieldController::setWidthField(7);
    FieldController::setHeightField(9);
    engine::GRoot::inst().SetContentScaleFactor(1080, 1920, engine::ScreenMatchMode::MatchWidthOrHeight);
    // A reloaded main scene comes through here again; InitLayer then finds its layers and returns
    // at once.
    ZQ::Scripts::Core::UILayerManager::instance()->InitLayer();
    ZQ::Scripts::Core::FGUILoader::AddPackage("CommonUI");
    StartCoroutine(replayLostOrders());
}

engine::Routine UIController::replayLostOrders() {
    co_await engine::WaitForSeconds(1);
    SDKManager::GetLostOrdersNew();
}

void UIController::showPopup(const std::string& title) {
    if (Popup* popup = popups()[title]) popup->showPopup();
}

void UIController::hidePopup(const std::string& title) {
    if (Popup* popup = popups()[title]) popup->hidePopup();
}

// Titles other than these two leave the task list as it is.
void UIController::showScreen(const std::string& title) {
    if (title == "RoomUI") StartCoroutine(tasksPopupLater(false));
    if (title == "GameUI") StartCoroutine(tasksPopupLater(true));
    if (Popup* screen = screens()[title]) screen->showScreen();
}

engine::Routine UIController::tasksPopupLater(bool show) {
    co_await engine::WaitForSeconds(kTasksPopupDelay);
    if (show)
        showPopup("TasksPopup");
    else
        hidePopup("TasksPopup");
}

// Looks at the popup's own active flag, so a popup under an inactive parent still counts.
// TasksPopup is not exempt here, unlike in isCoveringPopup.
bool UIController::isActivePopup() const {
    for (const engine::Ref<Popup>& popup : popupsList)
        if (popup && popup->gameObject()->activeSelf()) return true;
    return false;
}

bool UIController::isCoveringPopup(const engine::GameObject* except) const {
    for (const engine::Ref<Popup>& popup : popupsList) {
        if (!popup || !popup->gameObject()->activeSelf() || popup->gameObject()->name() == "TasksPopup") continue;
        // Climbs from except through its parents, starting with except itself, to see whether this
        // popup holds it. For a button inside ShopPopup the answer is false while only ShopPopup
        // is open, and true once EnergyPopup is open too. A null except is held by nothing, so one
        // open popup other than TasksPopup is enough.
        bool holds = false;
        for (const engine::GameObject* o = except; o && !holds; o = o->parent()) holds = o == popup->gameObject();
        if (!holds) return true;
    }
    return false;
}

void UIController::showHideSplash(std::function<void()> action) {
    engine::Image* image = splash.get();
    if (!image) {  // nothing to fade behind: switch at once
        if (action) action();
        return;
    }
    // The previous fade left the object inactive, so it has to be switched on before it can be
    // seen.
    image->gameObject()->SetActive(true);
    // The callbacks run later and may outlive the image; the Ref reads null once it is destroyed,
    // which a raw pointer would not show.
    engine::Ref<engine::Image> fade = image;
    // The action runs at 0.3 s, when the splash is opaque, and the splash is switched off at about
    // 0.6 s.
    engine::Tween::Fade(image, 1, kSplashFadeSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([fade, action = std::move(action)] {
            if (!fade) return;
            engine::Tween::Fade(fade.get(), 0, kSplashFadeSeconds).SetEase(engine::Ease::Linear).OnComplete([fade] {
                if (!fade) return;
                fade->gameObject()->SetActive(false);
                // Asked after the fade out because action may have changed the screen: the banner
                // is requested only away from the board and after the tutorial.
                if (!boardScreenShown() && TutorialController::isFinish()) SDKManager::ShowBanner();
            });
            if (action) action();
            TutorialController::handCanvasEnable();
        });
}

engine::Routine UIController::taskTest(Task* t) {
    co_await engine::WaitForSecondsRealtime(1);
    hidePopup("TasksPopup");
    // The room is switched only when the task belongs to another one. With a null task the list
    // still closes and RoomUI still opens, but no furniture appears.
    if (t && Room::currentOpenedRoom() != t->room) {
        Room::currentOpenedRoom(t->room);
        if (RoomController* rooms = RoomController::instance()) rooms->openRoom(-1, 0, false);
    }
    showScreen("RoomUI");
    co_await engine::WaitForSecondsRealtime(0.5f);
    if (!t || !t->furniture) co_return;
    Furniture* furniture = t->furniture.get();
    // Makes this the focused furniture, the one that furnitureUpdateView reads back through
    // Furniture::instance().
    Furniture::instance(furniture);
    furniture->updateView();
    furniture->animVariantAppear(0);
}

engine::Routine UIController::furnitureUpdateView(bool withVariants) {
    co_await engine::WaitForSecondsRealtime(FurnitureUpdateDelay);
    hidePopup("TaskPopup");
    // Read after the wait, so the furniture focused at that moment is the one that appears.
    Furniture* furniture = Furniture::instance();
    if (furniture) {
        furniture->animVariantAppear(0);
        furniture->updateView();
    }
    // With variants the popup is opened even when no furniture is focused, and gets a null task
    // then. endLookAt is called here only when no variants popup follows.
    if (withVariants)
        VariantsPopup::showForCompletion(furniture ? furniture->task : nullptr);  // its step waits on the popup
    else if (furniture)
        furniture->endLookAt();
}

void UIController::Update() { furnitureTap(); }

// Frames without a new press end at the first check. After that the tap must pass the package
// windows, the room screen, open popups, a selected canvas object and the tutorial before a ray is
// cast from the room camera.
void UIController::furnitureTap() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (engine::GRoot::inst().touchTarget()) return;  // the tap is on a package window
    // The room screen's own component comes with the room screen; its object is the registered screen.
    const Popup* roomUI = screens().find("RoomUI");
    if (!roomUI || !roomUI->gameObject()->activeInHierarchy()) return;
    if (isActivePopup()) return;
    if (engine::EventSystem::current()->currentSelectedGameObject()) return;
    if (!TutorialController::isFinish()) return;
    RoomController* rooms = RoomController::instance();
    engine::Camera* camera = rooms ? rooms->cameraRoom.get() : nullptr;
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) return;
    // A collider without FurnitureClick, or one whose furniture is not set, takes the tap without
    // effect.
    auto* click = hit.collider->GetComponent<FurnitureClick>();
    if (click && click->furniture) click->furniture->variantClick();
}
