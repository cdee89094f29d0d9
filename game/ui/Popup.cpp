/*
 * Shows and hides popups, full screens and panels, which share one component and are found by name
 * in UIController's registries. Popups slide in and out and may be refused; a screen change goes
 * through the splash, takes the other screens off and sets up the cameras; showing a panel
 * switches off the others. Slides run on tween, and a running one is completed before a new one
 * starts, so that its end action cannot strike later.
 */
#include "game/ui/Popup.h"

#include <string>

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioController.h"
#include "game/liveops/EventController.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/TutorialController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/SDKManager.h"
#include "game/ui/UIController.h"

namespace {

// During the tutorial's merge and source steps the player's hand must stay on the board.
bool tutorialRefuses() {
    if (TutorialController::isFinish()) return false;
    const TutorialController* tutorial = TutorialController::instance();
    const int step = TutorialController::currentStep();
    // No tutorial object or a step outside the list refuses nothing: with 5 steps, step 5 is
    // already past the end.
    if (!tutorial || step < 0 || step >= static_cast<int>(tutorial->steps.size())) return false;
    const TutorialStepType type = tutorial->steps[static_cast<std::size_t>(step)].type;
    return type == TutorialStepType::Merge || type == TutorialStepType::ClickSource;
}

// The board screen is shown. Its own component comes with the board's screen; until then its object
// is the registered screen of that name.
bool boardScreenShown() {
    const Popup* gameUI = UIController::screens().find("GameUI");
    return gameUI && gameUI->gameObject()->activeInHierarchy();
}

void activate(engine::Camera* camera) {
    if (camera) camera->gameObject()->SetActive(true);
}

}  // namespace

void Popup::playSound() {
    if (AudioController* audio = AudioController::instance()) AudioController::play(audio->popupSound);
}

void Popup::showPopup(bool banner) {
    // Kept in the popup, so a later showPopup() without an argument uses the same resting height.
    needBanner = banner;
    showPopup();
}

void Popup::showPopup() {
    if (isNamed("LeaderboardPopup")) {
        const Popup* offer = UIController::popups()["OfferPopup"];
        // The leaderboard gives way to an offer that is already showing.
        if (offer && offer->isActiveAndEnabled()) return;
    }
    if (isNamed("EnergyPopup")) SDKManager::ShowBanner();
    if (isNamed("LeaderboardPopup") || isNamed("ShopPopup") || isNamed("ShopEventPopup")) SDKManager::HideBanner();
    // TasksPopup is exempt and opens even in the tutorial steps that hold the other popups back.
    if (!isNamed("TasksPopup") && tutorialRefuses()) return;

    if (!noAnimate && tween) {
        engine::Tween::CompleteAll(tween.get());  // a slide-out still running ends (and deactivates) first
        // Put at the hidden height first, so the slide starts there wherever the last one ended.
        // It ends at kBannerY when room for the banner is needed, otherwise at 0.
        tween->transform().setLocalPosition({0, kHiddenY, 0});
        engine::Tween::AnchorPosY(tween.get(), needBanner ? kBannerY : 0, kSlideSeconds).SetEase(engine::Ease::Linear);
    }
    gameObject()->SetActive(false);  // so that its activation handlers run on every show
    gameObject()->SetActive(true);
    playSound();
    AnalyticsController::sendEvent("PopupShow", {{"Name", gameObject()->name()}});
}

void Popup::hidePopup() {
    // These are the popups that hide the banner when shown. It comes back only if the board screen
    // is not showing.
    if ((isNamed("LeaderboardPopup") || isNamed("ShopPopup") || isNamed("ShopEventPopup")) && !boardScreenShown())
        SDKManager::ShowBanner();
    hidePopup(0);
}

void Popup::hidePopup(float delay) {
    // Without a slide the popup goes at once and the delay is not used.
    if (noAnimate || !tween) {
        gameObject()->SetActive(false);
    } else {
        engine::Tween::CompleteAll(tween.get());
        // The object is switched off only when the slide ends, by which time it may be gone, so
        // the callback tests its reference.
        engine::Ref<engine::GameObject> self = gameObject();
        engine::Tween::AnchorPosY(tween.get(), kHiddenY, kSlideSeconds)
            .SetEase(engine::Ease::Linear)
            .SetDelay(delay)
            .OnComplete([self] {
                if (self) self->SetActive(false);
            });
    }
    playSound();
}

void Popup::showScreen() {
    UIController* ui = UIController::instance();
    if (!ui) return;
    // The switch runs when the splash calls back, and this screen may have been destroyed by then.
    // Without a UIController nothing is shown.
    engine::Ref<Popup> self = this;
    ui->showHideSplash([self] {
        if (self) self->showScreen_();
    });
}

void Popup::DisableScreen(const std::string& name, Popup* screen) {
    // A screen that is already off is skipped, and with it the extra steps for RoomUI below.
    if (!screen || !screen->gameObject()->activeSelf()) return;
    screen->gameObject()->SetActive(false);
    // The room's scene object is separate from its screen, so leaving RoomUI has to switch it off
    // too, and then GameUI is brought up.
    if (name != "RoomUI") return;
    if (RoomController* rooms = RoomController::instance())
        if (engine::GameObject* room = rooms->roomTr()) room->SetActive(false);
    if (Popup* gameUI = UIController::screens()["GameUI"]) gameUI->gameObject()->SetActive(true);
}

void Popup::showScreen_() {
    const std::string& own = gameObject()->name();
    // a copy: taking a screen off may bring another one up, which never changes the registry
    const auto entries = UIController::screens().entries();
    for (const auto& [name, screen] : entries)
        if (name != own) DisableScreen(name, screen.get());

    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    // Has to come before the canvas test: completing a slide-out begun by hideScreen disables the
    // canvas, and the test below then sees a hidden screen and slides it in.
    if (tween) engine::Tween::CompleteAll(tween.get());
    // Only a screen whose canvas was disabled slides in; one still enabled appears in place.
    if (!noAnimate && tween && canvas && !canvas->enabled()) {
        tween->transform().setLocalPosition({0, kHiddenY, 0});
        engine::Tween::AnchorPosY(tween.get(), 0, kSlideSeconds);
    }
    if (canvas) canvas->setEnabled(true);
    // Off and on again, so that the activation handlers run even for a screen that was already
    // active.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    gameObject()->SetActive(true);

    UIController* ui = UIController::instance();
    engine::Canvas* canvasUI = ui ? ui->canvasUI.get() : nullptr;
    engine::Camera* cameraUI = ui ? ui->cameraUI.get() : nullptr;
    RoomController* rooms = RoomController::instance();
    engine::Camera* cameraRoom = rooms ? rooms->cameraRoom.get() : nullptr;

    // Screens other than RoomUI need just the cameras and the canvas mode; the rest prepares the
    // room.
    if (own != "RoomUI") {
        activate(cameraRoom);
        activate(cameraUI);
        if (canvasUI) canvasUI->renderMode = engine::RenderMode::ScreenSpaceCamera;
        return;
    }

    engine::GameObject* room = rooms ? rooms->roomTr() : nullptr;
    // Without a room object the cameras and scenes are left as they are.
    if (!room) return;
    room->SetActive(true);
    if (cameraUI) {
        cameraUI->renderType = engine::Camera::RenderType::Overlay;
        // The interface camera is an overlay and is drawn through the room camera's stack. It is
        // added only to an empty stack, so showing the room again does not add it twice.
        if (cameraRoom && cameraRoom->cameraStack.empty()) cameraRoom->cameraStack.emplace_back(cameraUI);
    }
    activate(cameraRoom);
    activate(cameraUI);
    if (canvasUI) canvasUI->renderMode = engine::RenderMode::ScreenSpaceCamera;

    // The room the screen shows: the event's own scene, or the scene of the room being viewed.
    if (EventController::isEvent()) {
        const int index = EventController::eventSceneBuildIndex();
        if (index < 0) return;
        const engine::Scene* loaded = engine::SceneManager::GetSceneByBuildIndex(index);
        // Opened only if not loaded yet, so coming back to the screen does not load the scene
        // again.
        if (!loaded || !loaded->isLoaded()) rooms->openRoom(index, 0, true);
        return;
    }
    const Room* current = Room::currentOpenedRoom();
    if (!current) return;
    int buildIndex = current->id;
    // The scene's build index is the room's id, except that room 1 uses scene 13 for players in
    // group 2. The number serves the loaded check; openRoom is given -1 instead.
    if (buildIndex == 1 && AnalyticsController::getGroup("UG_ROOM2D") == 2) buildIndex = 13;
    const engine::Scene* loaded = engine::SceneManager::GetSceneByBuildIndex(buildIndex);
    if (!loaded || !loaded->isLoaded()) rooms->openRoom(-1, 0, false);
}

void Popup::hideScreen() {
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (!canvas) return;
    // Hiding disables the canvas and leaves the object active, unlike hidePopup. showScreen_
    // relies on this to tell a hidden screen from one still showing.
    if (!noAnimate && tween && canvas->enabled()) {
        engine::Tween::CompleteAll(tween.get());
        engine::Ref<engine::Canvas> c = canvas;
        engine::Tween::AnchorPosY(tween.get(), kHiddenY, kSlideSeconds).OnComplete([c] {
            if (c) c->setEnabled(false);
        });
    } else {
        canvas->setEnabled(false);
    }
}

void Popup::showPanel() {
    const std::string& own = gameObject()->name();
    // Panels exclude each other: the rest go off before this one comes on, and empty registry
    // entries are skipped.
    for (const auto& [name, panel] : UIController::panels().entries())
        if (name != own && panel) panel->gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

void Popup::hidePanel() { gameObject()->SetActive(false); }
