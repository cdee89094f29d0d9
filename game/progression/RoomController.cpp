/*
 * Shows one room scene at a time behind a splash and runs the celebration between a finished room
 * and the next. openRoom with an id starts a coroutine that swaps the scenes, restores the room UI
 * and takes the camera pose from the new scene. openRoom with a Room loads no scene: it plays the
 * camera animation, makes that room the viewed one and brings up RoomCompletePopup. openRoomClick
 * then calls openRoom(-1), which loads the viewed room. The two halves meet in
 * Room::currentOpenedRoom and in the saved camera angles and field of view.
 */
#include "game/progression/RoomController.h"

#include <algorithm>
#include <string>

#include "engine/assets/DataAssets.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "engine/tween/Tween.h"
#include "game/board/InventoryController.h"
#include "game/core/SaveController.h"
#include "game/core/TimeUtils.h"
#include "game/core/Tools.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/progression/Furniture.h"
#include "game/progression/LevelController.h"
#include "game/progression/Room.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/TutorialController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/SDKManager.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

namespace {
constexpr float kSplashFadeSeconds = 0.3f;
constexpr float kSceneChangeSeconds = 0.2f;
constexpr float kCoinsPanelBackSeconds = 0.5f;
constexpr float kCoinsPanelAwaySeconds = 0.6f;
constexpr float kCoinsPanelAwayY = 500;
constexpr float kContinueDelaySeconds = 7;
constexpr float kContinueGrowSeconds = 0.5f;

engine::Prefs& prefs() { return engine::App::current().prefs(); }

// The panel the coins counter sits on, which slides off while a room is celebrated.
engine::GameObject* coinsPanel() {
    engine::GameObject* coins = Currency::counter(ItemType::Coin);
    // Null without a counter or without a parent for it, so callers test the result before they
    // tween it.
    return coins ? coins->parent() : nullptr;
}

// Hides a popup only when it shows: hiding a shut popup would still play its sound.
void hideIfOpen(const char* name) {
    Popup* popup = UIController::popups().find(name);
    if (popup && popup->gameObject()->activeSelf()) popup->hidePopup();
}

// The scene's "Room" root, else the first active "Room" anywhere.
engine::GameObject* roomRootOf(engine::Scene* scene) {
    // Searching the given scene first avoids picking the root of another room scene that is still
    // loaded.
    if (scene)
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (root->name() == "Room") return root;
    return engine::GameObject::Find("Room");
}

// Clears the tasks of this room only. Once inactive, they no longer decide the result of
// Room::currentOpenedRoom, which takes the room of the first active task.
void markRoomDone(const Room* room) {
    for (Task* task : TasksController::tasks())
        if (task && task->room == room) {
            task->variant(0);
            task->active(false);
        }
}
}  // namespace

RoomController* RoomController::instance() { return s().instance.get(); }
std::vector<Room*>& RoomController::rooms() { return s().rooms; }
// True while an opening coroutine runs; the splash's fade-out checks it before hiding the splash.
bool RoomController::opening() { return s().opening.running(); }

void RoomController::Awake() {
    s().instance = this;
    // Must be filled before openRoom(-1) runs in Start, since the viewed room is found by
    // searching this list.
    s().rooms = engine::DataAssets::LoadAll<Room>("Rooms");
}

void RoomController::Start() { openRoom(-1); }

engine::GameObject* RoomController::roomTr() {
    // An empty result is not remembered: the search runs again on the next call until a room with
    // "3D/Room" is there.
    if (!roomTr_)
        if (engine::GameObject* room = engine::GameObject::Find("Room")) roomTr_ = room->child("3D/Room");
    return roomTr_.get();
}

int RoomController::sceneOfRoom(int roomId) {
    // Room 3 gives scene 3; only room 1 can differ, when the player is in group 2 of "UG_ROOM2D".
    if (roomId == 1 && AnalyticsController::getGroup("UG_ROOM2D") == 2) return kRoom2DBuildIndex;
    return roomId;
}

void RoomController::openRoom(int roomId, float delay, bool isEvent) {
    engine::Log::Error("OpenRoom");
    // -1 stands for the viewed room. When there is none, the call returns before it touches the
    // buttons or a running opening.
    if (roomId == -1) {
        Room* viewed = Room::currentOpenedRoom();
        if (!viewed) {
            engine::Log::Warning("OpenRoom: no room to show");
            return;
        }
        roomId = viewed->id;
    }
    changeBtn(isEvent);
    // The newest request wins: an opening still under way stops where it is, and this one unloads
    // whatever room scene the earlier one had loaded.
    auto& st = s();
    if (st.opening.running()) st.opening.stop();
    st.opening = StartCoroutine(openRoomCoroutine(roomId, delay));
}

// Runs in three stretches split by two waits: raise the splash, swap the scenes, then show the UI
// and set the camera. A newer request can stop it at either wait, so the list of loaded scenes is
// brought up to date before the second one.
engine::Routine RoomController::openRoomCoroutine(int roomId, float delay) {
    Furniture::lookAtActive(false);
    UIController* ui = UIController::instance();
    engine::Ref<engine::Image> splash = ui ? ui->splash.get() : nullptr;
    if (splash) {
        // An earlier opening's fade-out must not hide the splash midway; other fades (a screen switch
        // waiting behind the splash) go on.
        s().splashFadeOut.Kill();
        splash->gameObject()->SetActive(true);
        engine::Tween::Fade(splash.get(), 1, kSplashFadeSeconds).SetEase(engine::Ease::Linear);
    }

    // Counts real time, so a changed time scale does not hold up the opening. A delay of 0.5 waits
    // 0.7 seconds; a negative one counts as 0 and waits 0.2.
    co_await engine::WaitForSecondsRealtime(std::max(0.0f, delay) + kSceneChangeSeconds);

    const int sceneIndex = sceneOfRoom(roomId);
    auto& st = s();
    // Puts the last shown scene on the list if it is absent, so that the loop below unloads it as
    // well; the search keeps it from being listed twice.
    if (lastLoadedScene_ >= 0 &&
        std::find(st.loadedRoomScenes.begin(), st.loadedRoomScenes.end(), lastLoadedScene_) == st.loadedRoomScenes.end())
        st.loadedRoomScenes.push_back(lastLoadedScene_);
    // One room scene at a time; the scene asked for again stays loaded, so reopening it ends shown.
    std::vector<int> keep;
    // With scenes 2 and 3 listed and 3 requested, 2 is unloaded and 3 is kept. An index whose
    // scene is no longer loaded just drops off the list.
    for (int index : st.loadedRoomScenes) {
        if (index == sceneIndex) {
            keep.push_back(index);
            continue;
        }
        if (engine::Scene* old = engine::SceneManager::GetSceneByBuildIndex(index)) engine::SceneManager::UnloadScene(old);
    }
    st.loadedRoomScenes = keep;
    hideIfOpen("RoomCompletePopup");
    hideIfOpen("EventCompletePopup");
    RoomUI* roomUI = RoomUI::instance();
    if (roomUI) roomUI->showButtons();
    if (engine::GameObject* panel = coinsPanel()) engine::Tween::AnchorPosY(panel, 0, kCoinsPanelBackSeconds);
    if (roomUI && roomUI->taskPointer) {
        roomUI->taskPointer->SetActive(false);
        roomUI->taskPointer->transform().SetParent(&roomUI->transform());
    }
    // An additive load would put a second copy beside a scene that is already there, so a kept
    // scene is not loaded again.
    if (!engine::SceneManager::GetSceneByBuildIndex(sceneIndex)) {
        engine::SceneManager::LoadScene(sceneIndex, engine::LoadSceneMode::Additive);
        st.loadedRoomScenes.push_back(sceneIndex);
    }

    // Gives the load a frame before the scene and its reference cameras are looked up below.
    co_await engine::NextFrame();

    if (Popup* screen = UIController::screens().find("RoomUI")) {
        screen->showScreen_();  // at once: the splash already hides the switch
        hideIfOpen("TasksPopup");
    }
    if (splash) {
        // The tween is kept so that the next opening can kill it. If it completes while another
        // opening runs, the splash stays up for that one, and no banner is shown.
        st.splashFadeOut = engine::Tween::Fade(splash.get(), 0, kSplashFadeSeconds).SetEase(engine::Ease::Linear).OnComplete([splash] {
            if (!splash || RoomController::opening()) return;
            splash->gameObject()->SetActive(false);
            if (TutorialController::isFinish()) SDKManager::ShowBanner();
        });
    }

    // Undoes what the celebration's animation left behind. It is switched off before the camera is
    // set, as a running animator could overwrite the new pose.
    if (engine::Animator* animator = cameraRoomAnimator.get()) {
        animator->transform().setLocalPosition({0, 0, 0});
        animator->transform().localRotationZ = 0;
        animator->setEnabled(false);
    }

    engine::Scene* shown = engine::SceneManager::GetSceneByBuildIndex(sceneIndex);
    if (!shown) engine::Log::Warning("OpenRoom: scene " + std::to_string(sceneIndex) + " did not load");
    // A null scene is passed on as well: roomRootOf then falls back to an active "Room" elsewhere.
    setCameraFromScene(shown);
    lastLoadedScene_ = sceneIndex;

    // Only the first opening to get this far reports; one stopped earlier leaves the flag set for
    // its successor.
    if (st.firstOpen) {
        engine::Log::Info("统计进入主界面" + engine::ToText(engine::Time::realtimeSinceStartup()));
        engine::PublisherSdk::current().sendCustomEvent("app_home_show");
        st.firstOpen = false;
    }
}

// Child 0 of "CameraRoomTr" is the phone pose and child 1 the tablet pose; the screen size decides
// between them. On an early return, the camera and the saved angles and field of view keep their
// previous values.
void RoomController::setCameraFromScene(engine::Scene* scene) {
    engine::GameObject* root = roomRootOf(scene);
    engine::GameObject* references = root ? root->child("CameraRoomTr") : nullptr;
    if (!references) {
        engine::Log::Warning("OpenRoom: the room has no \"Room/CameraRoomTr\"; the camera stays as it is");
        return;
    }
    // Comes before the count check, so the reference cameras are off even when there are too few
    // of them to use.
    references->SetActive(false);
    if (references->childCount() < 2) {
        engine::Log::Warning("OpenRoom: \"Room/CameraRoomTr\" needs two reference cameras");
        return;
    }
    engine::GameObject* phone = references->child(0);
    engine::GameObject* tablet = references->child(1);
    const engine::Camera* phoneCam = phone->GetComponent<engine::Camera>();
    const engine::Camera* tabletCam = tablet->GetComponent<engine::Camera>();
    auto pick = [](float a, float b) { return Tools::getNumberDependingOnScreenSize(a, b); };
    const engine::Vector3 p0 = phone->transform().position(), p1 = tablet->transform().position();
    const engine::Vector3 a0 = phoneCam ? phoneCam->eulerAngles : engine::Vector3{0, 0, 0};
    const engine::Vector3 a1 = tabletCam ? tabletCam->eulerAngles : engine::Vector3{0, 0, 0};
    // A reference without a camera component contributes the last saved field of view, but zero
    // angles.
    const float f0 = phoneCam ? phoneCam->fieldOfView : cameraFieldOfView;
    const float f1 = tabletCam ? tabletCam->fieldOfView : cameraFieldOfView;
    const engine::Vector3 position{pick(p0.x, p1.x), pick(p0.y, p1.y), pick(p0.z, p1.z)};
    const engine::Vector3 angles{pick(a0.x, a1.x), pick(a0.y, a1.y), pick(a0.z, a1.z)};
    const float fieldOfView = pick(f0, f1);
    if (engine::Camera* camera = cameraRoom.get()) {
        camera->transform().setPosition(position);
        camera->eulerAngles = angles;
        camera->fieldOfView = fieldOfView;
    }
    // Saved even without a camera to set, because openRoom(Room*) returns to these values before
    // its animation starts.
    cameraFieldOfView = fieldOfView;
    cameraRotation = angles;
}

void RoomController::openRoom(Room* room) {
    if (!room) {
        engine::Log::Warning("Room complete: no room to open");
        return;
    }
    // The preference holds the room last reported here. When another room opens, the event carries
    // the earlier room's id with the full days since registration: 200000 seconds / 86400 gives 2.
    // Storing the new id keeps a repeated call for the same room from reporting again.
    const int reported = prefs().GetInt("openRoom", 1);
    if (reported != room->id) {
        double registered = 0;
        if (!engine::TryParse(prefs().GetString("RegisterTime", "0"), registered)) registered = 0;
        const long long seconds = static_cast<long long>(static_cast<double>(TimeUtils::GetTimeStamp()) - registered);
        const long long days = seconds / 86400;
        engine::PublisherSdk::current().sendCustomEvent("self_room",
                                                        {{"room" + std::to_string(reported), std::to_string(days)}});
        prefs().SetInt("openRoom", room->id);
    }

    if (engine::Camera* camera = cameraRoom.get()) {
        // Tweens may be bound to the component or to its object, so both are stopped; one still
        // running would move the camera off the values set next.
        engine::Tween::KillAll(camera);
        engine::Tween::KillAll(camera->gameObject());
        camera->eulerAngles = cameraRotation;
        camera->fieldOfView = cameraFieldOfView;
    }

    // Must be read before the viewed room is replaced below, since the animation is chosen by this
    // id: room 3 plays "Camera3".
    const Room* finished = Room::currentOpenedRoom();
    if (engine::Animator* animator = cameraRoomAnimator.get()) {
        animator->setEnabled(true);
        if (finished) animator->Play("Camera" + std::to_string(finished->id));
        if (finished && finished->id == 1 && AnalyticsController::getGroup("UG_ROOM2D") == 2)
            animator->setEnabled(false);  // the 2D room has no fly-through
    }

    Room::currentOpenedRoom(room);  // its scene loads when the player goes on

    if (Popup* popup = UIController::popups().find("RoomCompletePopup"))
        if (engine::GameObject* button = popup->gameObject()->child("Tween/ContinueButton")) {
            // Drops a tween left from an earlier celebration, then hides the button by scaling it
            // to nothing. The delay counts from this call: the popup comes up after about 0.6
            // seconds, while the button starts to grow at 7 and is full size at 7.5.
            engine::Tween::KillAll(button);
            button->transform().localScale = {0, 0, 1};
            engine::Tween::Scale(button, 1, kContinueGrowSeconds)
                .SetEase(engine::Ease::InOutElastic)
                .SetDelay(kContinueDelaySeconds);
        }

    if (engine::GameObject* panel = coinsPanel()) {
        // The slide may outlast this controller, so the callback holds a Ref and does nothing once
        // that is empty.
        engine::Ref<RoomController> self = this;
        engine::Tween::AnchorPosY(panel, kCoinsPanelAwayY, kCoinsPanelAwaySeconds).OnComplete([self] {
            if (self) self->completeSequenceArrived();
        });
    } else {
        // Without a panel there is no tween to complete, so a wait of the same length leads to the
        // same step.
        StartCoroutine(completeSequenceWithoutPanel());
    }
}

engine::Routine RoomController::completeSequenceWithoutPanel() {
    co_await engine::WaitForSeconds(kCoinsPanelAwaySeconds);
    completeSequenceArrived();
}

// Both ways out of openRoom(Room*) end here. The next scene change reverses it: the coroutine
// hides the popup, shows the buttons and slides the panel back.
void RoomController::completeSequenceArrived() {
    if (RoomUI* roomUI = RoomUI::instance()) roomUI->hideButtons();
    UIController::showPopup("RoomCompletePopup");
}

void RoomController::openRoomClick() {
    const Room* viewed = Room::currentOpenedRoom();
    AnalyticsController::sendEvent("RoomComplete", {{"RoomId", viewed ? viewed->id : 0},
                                                    {"PlayerLevel", LevelController::level()},
                                                    {"TasksRound", TasksController::round()}});
    if (EventController* events = EventController::instance()) events->CheckEEventTutorial();
    // Loads the scene of the room that openRoom(Room*) made the viewed one.
    openRoom(-1);
}

// Finishes the furthest unlocked room at once. With 5 rooms and room 3 furthest, room 3's tasks
// are cleared, room 4 is unlocked and the celebration starts. After the last room it tries to
// begin a new round instead, and does nothing if a replay round is already on.
void RoomController::roomCompleteCheat() {
    Room* last = Room::lastOpenedRoom();
    if (!last) return;
    if (!Room::nextRoom()) {
        if (Room::IsHitEnd()) return;
        markRoomDone(last);
        if (!nextRoundTasks()) return;
    } else {
        markRoomDone(last);
        // nextRoom() is worked out from the old furthest room before the setter runs; from the
        // next line on, lastOpenedRoom() returns the new one.
        Room::lastOpenedRoom(Room::nextRoom());
        Room::currentOpenedRoom(Room::lastOpenedRoom());
        TasksController::updateActiveTasks();
    }
    openRoom(Room::lastOpenedRoom());
}

// The inventory owns the count; the rooms' scripts read and write it through here.
int RoomController::slotsCount() { return InventoryController::slotsCount(); }
void RoomController::slotsCount(int value) { InventoryController::slotsCount(value); }
