/*
 * Drives one slot of a room. Start binds a task by sibling index; updateView shows the slot
 * according to that task and registers the slot in task->furniture. variantClick, and taskClick
 * outside an event, make this slot the shared instance before they open a popup. lookAt and
 * endLookAt are a pair: the first turns the camera, hides the badges and raises lookAtActive, the
 * second undoes this. Variant ownership goes through GetBuyed and SetBuyed, which keep the stored
 * record and a map in memory in step.
 */
#include "game/progression/Furniture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioController.h"
#include "game/core/SaveController.h"
#include "game/core/Tools.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/progression/FurnitureClick.h"
#include "game/progression/FurnitureInfo.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/UIController.h"

namespace {
constexpr int kUiLayer = 5;              // the layer named "UI"
constexpr float kCloseUpSeconds = 1.0f;  // the camera's turn and zoom of a close-up, each way
constexpr float kCloseUpZoom = 5.0f;     // degrees of field of view taken off during a close-up
constexpr float kEffectSeconds = 1.0f;   // how long a click or appear effect shows

// The key is part of the player's save, so a changed form would lose stored purchases. Task "12"
// with variant 2 gives FURNITURE_12_VARIANT_2_AVAILABLE.
std::string ownedKey(const std::string& taskId, int variantId) {
    return "FURNITURE_" + taskId + "_VARIANT_" + std::to_string(variantId) + "_AVAILABLE";
}

// Null for a task without a configured piece; GetBuyed then goes to the stored record and Start
// leaves the prices empty.
const FurnitureInfo* configOf(const std::string& taskId) {
    const auto& dic = TasksController::furnitureDic();
    const auto it = dic.find(taskId);
    return it != dic.end() ? it->second : nullptr;
}

// The close-up belongs to the room decorated first.
bool inFirstRoom() {
    const Room* room = Room::currentOpenedRoom();
    return room && room->id == 1;
}

// fmod keeps the sign of its input, so -30 comes out as -30 and is lifted to 330.
float angle360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    return a;
}

// The Euler angles (x pitch, y yaw, z roll; degrees in [0, 360)) of a view from `from` toward `to`,
// y up and z into the room.
engine::Vector3 lookAngles(engine::Vector3 from, engine::Vector3 to) {
    const float dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
    // The horizontal distance: pitch is measured against it, so it does not depend on the yaw.
    const float flat = std::sqrt(dx * dx + dz * dz);
    // Both points coincide, so there is no direction to turn to.
    if (flat == 0 && dy == 0) return {0, 0, 0};
    // Pitch grows as the target lies lower: 1 ahead and 1 below gives 45, 1 ahead and 1 above
    // gives -45, returned as 315. A target straight to the +x side has a yaw of 90.
    return {angle360(std::atan2(-dy, flat) * engine::Mathf::Rad2Deg), angle360(std::atan2(dx, dz) * engine::Mathf::Rad2Deg), 0};
}

// The camera turns toward the piece by one small step on each axis where the aim lies far enough off
// its base angle, and stays on the aim where it lies close.
float closeUpAngle(float base, float aim, float step, float far) {
    // With a step of 5, a base of 30 and an aim of 10 give 25, while an aim of 28 is within the
    // step and gives 28 itself.
    const float d = base - aim;
    if ((180 > d && d > step) || (far > d && d > 180)) return base - step;
    if ((-180 < d && d < -step) || (-far < d && d < -180)) return base + step;
    return aim;
}

std::string anglesText(engine::Vector3 a) {
    return "(" + std::to_string(a.x) + ", " + std::to_string(a.y) + ", " + std::to_string(a.z) + ")";
}

void tweenCamera(engine::Camera* camera, engine::Vector3 angles, float fieldOfView) {
    // The close-up and the way back animate the same camera; without this, a quick change would
    // leave two tweens writing its angles.
    engine::Tween::KillAll(camera);
    // The callbacks run on later frames; through the Ref they can test that the camera still
    // exists.
    engine::Ref<engine::Camera> cam = camera;
    engine::Tween::ToAngles(
        camera, [cam] { return cam ? cam->eulerAngles : engine::Vector3{}; },
        [cam](engine::Vector3 v) {
            if (cam) cam->eulerAngles = v;
        },
        angles, kCloseUpSeconds);
    engine::Tween::To(
        camera, [cam] { return cam ? cam->fieldOfView : 0.0f; },
        [cam](float v) {
            if (cam) cam->fieldOfView = v;
        },
        fieldOfView, kCloseUpSeconds);
}

// The badge canvases of the slots of the active tasks.
void showActiveBadges(bool on) {
    // A slot registers itself in task->furniture from updateView, so a task with no slot in this
    // scene is skipped.
    for (Task* t : TasksController::activeTasks())
        if (t && t->furniture && t->furniture->ui) t->furniture->ui->setEnabled(on);
}

// The room screen's effect objects stand in for particles: shown where the piece is, replayed (their
// activation runs again), and hidden once played.
void playEffect(engine::GameObject* effect, engine::Vector3 at) {
    if (!effect) return;
    // A repeated tap restarts the effect; the earlier tween would otherwise hide it midway.
    engine::Tween::KillAll(effect);
    effect->transform().setPosition(at);
    effect->SetActive(false);
    effect->SetActive(true);
    // The growth from 0.8 to 1 doubles as the timer: its completion hides the effect.
    effect->transform().localScale = {0.8f, 0.8f, 0.8f};
    engine::Ref<engine::GameObject> self = effect;
    engine::Tween::Scale(effect, 1.0f, kEffectSeconds).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}
}  // namespace

Furniture* Furniture::instance() { return s().instance.get(); }
void Furniture::instance(Furniture* furniture) { s().instance = furniture; }
std::vector<Task*>& Furniture::roomTasks() { return s().roomTasks; }
bool Furniture::lookAtActive() { return s().lookAtActive; }
void Furniture::lookAtActive(bool on) { s().lookAtActive = on; }
std::map<std::string, bool>& Furniture::furniBuyedRecords() { return s().furniBuyedRecords; }

bool Furniture::GetBuyed(const std::string& taskId, int variantId) {
    if (variantId == 0) return true;
    // A variant configured as free needs no record. A task without a config, or a variant number
    // beyond its list, falls through to the stored record.
    if (const FurnitureInfo* info = configOf(taskId);
        info && variantId > 0 && variantId < static_cast<int>(info->variants.size()) &&
        info->variants[static_cast<std::size_t>(variantId)].priceType == FurnitureVariant::PriceType::Free)
        return true;
    const std::string key = ownedKey(taskId, variantId);
    auto& records = s().furniBuyedRecords;
    if (auto it = records.find(key); it != records.end()) return it->second;
    const bool owned = engine::App::current().prefs().GetInt(key, 0) == 1;
    // A missing record is cached as false too, so later calls skip the prefs until SetBuyed
    // overwrites the entry.
    records[key] = owned;
    return owned;
}

void Furniture::SetBuyed(const std::string& taskId, int variantId) {
    const std::string key = ownedKey(taskId, variantId);
    SaveController::save(key, 1);
    // The map has to change with the save, because GetBuyed believes a cached false before it
    // looks at the prefs.
    s().furniBuyedRecords[key] = true;
}

bool Furniture::IsFurnNew(const std::string& taskId, int variantId) {
    // A task id that FindDefaultTask does not find is never new, whatever its record says.
    return TasksController::FindDefaultTask(taskId) != nullptr && !GetBuyed(taskId, variantId);
}

std::vector<Task*>* Furniture::bindingList() {
    auto& list = s().roomTasks;
    if (EventController::isEvent()) {
        // The event room's slots are its build pieces, bought with event coins.
        EventConfig* event = EventController::currentEvent();
        // With no current event the result is null, and Start leaves the slot without a task.
        return event ? &event->buildTasks() : nullptr;
    }
    Room* viewed = Room::currentOpenedRoom();
    // The cache is rebuilt when it is empty or when its first entry belongs to an event build or
    // to another room. One entry is enough to test, because the loop below fills the list with
    // tasks of a single room.
    if (list.empty() || !list.front() || list.front()->isForEventBuild || list.front()->room != viewed) {
        list.clear();
        // The order of tasks() is kept, since slots pick their task by position.
        for (Task* t : TasksController::tasks())
            if (t && t->room == viewed) list.push_back(t);
    }
    return &list;
}

void Furniture::Start() {
    // Slots are siblings in task order; a slot the scene gave its task keeps it.
    if (!task) {
        const std::vector<Task*>* list = bindingList();
        const int index = transform().GetSiblingIndex();
        // With 8 tasks, siblings 0 to 7 get one; a ninth slot stays unbound and is logged.
        if (list && index < static_cast<int>(list->size())) task = (*list)[static_cast<std::size_t>(index)];
        if (!task) engine::Log::Warning("Furniture " + gameObject()->name() + ": no task for this slot");
    }
    // A slot without prices of its own takes the configured ones.
    if (task && variants.empty())
        if (const FurnitureInfo* info = configOf(task->id))
            for (const FurnitureVariant& v : info->variants) variants.push_back(v.Copy());

    // The badge canvas is drawn through a camera: the scene object CameraUI when it is found, else
    // the camera the UIController holds.
    if (ui) {
        ui->renderMode = engine::RenderMode::ScreenSpaceCamera;
        engine::Camera* cameraUI = nullptr;
        if (engine::GameObject* go = engine::GameObject::Find("CameraUI")) cameraUI = go->GetComponent<engine::Camera>();
        if (!cameraUI)
            if (UIController* controller = UIController::instance()) cameraUI = controller->cameraUI.get();
        ui->worldCamera = cameraUI;
        ui->gameObject()->layer = kUiLayer;
    }
    // Has to follow the binding: updateView does nothing without a task, and it is what registers
    // the slot in the task.
    updateView();
}

void Furniture::OnEnable() {
    // The task may have become deliverable while the slot was disabled, so the badge's mark is set
    // again. The task can still be null here, as binding waits for Start.
    if (task && task->active()) updateTaskView();
}

void Furniture::OnDestroy() {
    // The link is cleared only while it still points here; a slot that has since taken over the
    // task keeps it.
    if (task && task->furniture.get() == this) task->furniture = nullptr;
}

void Furniture::updateView() {
    if (!task) return;
    // When this holds, the slot shows its piece whatever the state of its task. Otherwise only a
    // completed task gets past the return below to the variant display.
    const bool replay = Room::IsHitEnd() && !EventController::isEvent();
    if (replay) {
        if (ui) ui->setEnabled(false);
        if (taskGO) taskGO->SetActive(false);
        if (variantsTr) variantsTr->SetActive(true);
        if (defaultFurniture) defaultFurniture->SetActive(false);
        task->furniture = this;
    } else {
        const bool active = task->active();
        const bool completed = task->completed();
        // During a close-up the canvas stays off even for an active task; endLookAt turns it on
        // again.
        if (ui) ui->setEnabled(!lookAtActive() && active);
        if (variantsTr) variantsTr->SetActive(completed);
        if (taskGO) taskGO->SetActive(active);
        if (active) updateTaskView();
        if (defaultFurniture) defaultFurniture->SetActive(!completed);
        task->furniture = this;
        // The enum value serves as a child index, so the children have to stand in the order of
        // TaskIcon.
        if (active && taskIcons) Tools::enableGO(&taskIcons->transform(), static_cast<int>(task->taskIcon));
        if (!completed) return;
    }
    const int variant = task->variant();
    // Tap targets are added only to a slot that offers a choice of pictures, and only in group 0
    // of UG_ROOM2D.
    if (!variantSprites.empty() && AnalyticsController::getGroup("UG_ROOM2D") == 0) addColliders(variant);
    showSelectedVariant(variant);
    if (hideGameobject) hideGameobject->SetActive(false);
}

void Furniture::updateTaskView() {
    if (!taskGO) return;
    if (engine::GameObject* filled = taskGO->child("Filled")) filled->SetActive(task && task->filled());
}

void Furniture::showSelectedVariant(int variant) {
    if (variantsTr) Tools::enableGO(&variantsTr->transform(), variant);
}

engine::GameObject* Furniture::variantChild(int v) const {
    // An index outside the children gives null, so callers test the result and need no range check
    // of their own.
    if (!variantsTr || v < 0 || v >= static_cast<int>(variantsTr->childCount())) return nullptr;
    return variantsTr->children()[static_cast<std::size_t>(v)].get();
}

void Furniture::addColliders(int v) {
    engine::GameObject* variant = variantChild(v);
    if (!variant) return;
    for (engine::MeshRenderer* mesh : variant->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        engine::GameObject* go = mesh->gameObject();
        // updateView can come here many times for one slot, so an existing collider is enabled
        // instead of a second one being added.
        if (auto* collider = go->GetComponent<engine::Collider>())
            collider->setEnabled(true);
        else
            go->AddComponent<engine::MeshCollider>();
        // Only a FurnitureClick added here gets this slot; one that is already present keeps the
        // furniture it was given.
        if (!go->GetComponent<FurnitureClick>()) go->AddComponent<FurnitureClick>()->furniture = this;
    }
}

void Furniture::taskClick() {
    if (!task) return;
    if (!EventController::isEvent()) {
        // Set before the popup opens, because the popup works on the slot held in instance().
        instance(this);
        UIController::showPopup("TaskPopup");
        return;
    }
    // An event build task is bought with event coins, once: a tap during its reveal buys nothing.
    // A short balance shows the event's tip itself.
    if (!task->active()) return;
    // The task completes only when the coins were really spent.
    if (Currency::SpendEventCoin(task->CostCoin)) task->EventTaskComplete();
}

void Furniture::variantClick() {
    instance(this);
    lookAt();
    UIController::showPopup("VariantsPopup");
    // No task, or a negative variant, plays the animation on child 0.
    animVariantClick(task ? std::max(0, task->variant()) : 0);
}

void Furniture::lookAt() {
    // Outside room 1 nothing below runs, not even lookAtActive. endLookAt makes the same test,
    // which keeps the two paired.
    if (!inFirstRoom()) return;
    RoomController* rooms = RoomController::instance();
    engine::Camera* camera = rooms ? rooms->cameraRoom.get() : nullptr;
    if (camera) {
        const engine::Vector3 from = camera->transform().position();
        // The aim is the first child of variant 0, else variant 0 itself, else the slot. Variant 0
        // is taken whatever the player selected, so the view does not change with the choice.
        engine::Vector3 to = transform().position();
        if (engine::GameObject* first = variantChild(0); first && first->childCount() > 0)
            to = first->children()[0]->transform().position();
        else if (first)
            to = first->transform().position();
        if (rooms->cameraRoomHelper) rooms->cameraRoomHelper->transform().setPosition(from);
        const engine::Vector3 aim = lookAngles(from, to);
        // Measured from the room's stored rotation, not the camera's present one, so a second
        // lookAt during the turn does not add another step.
        const engine::Vector3 base = rooms->cameraRotation;
        const engine::Vector3 diff{base.x - aim.x, base.y - aim.y, base.z - aim.z};
        // The turn is slight: a step is 3 degrees in pitch and 5 in yaw.
        const engine::Vector3 target{closeUpAngle(base.x, aim.x, 3, 357), closeUpAngle(base.y, aim.y, 5, 355),
                                     closeUpAngle(base.z, aim.z, 5, 355)};
        // A narrower field of view enlarges the picture: a room at 60 degrees goes to 55.
        tweenCamera(camera, target, rooms->cameraFieldOfView - kCloseUpZoom);
        engine::Log::Info("lookAt base " + anglesText(base) + " aim " + anglesText(aim) + " diff " + anglesText(diff) +
                          " target " + anglesText(target));
    }
    // Outside the camera block on purpose of state: without a camera the room still switches to
    // its close-up look, which endLookAt then takes back.
    if (emptyPlace) emptyPlace->SetActive(true);
    showActiveBadges(false);
    if (RoomUI* room = RoomUI::instance(); room && room->playButtonHelper) room->playButtonHelper->SetActive(false);
    lookAtActive(true);
}

void Furniture::endLookAt() {
    RoomUI* room = RoomUI::instance();
    // Done before the room test, so the buttons come back in every room.
    if (room) room->showButtons();
    if (!inFirstRoom()) return;
    RoomController* rooms = RoomController::instance();
    // The goal is the stored rotation and field of view, so a close-up cut short also ends at the
    // room's normal view.
    if (engine::Camera* camera = rooms ? rooms->cameraRoom.get() : nullptr)
        tweenCamera(camera, rooms->cameraRotation, rooms->cameraFieldOfView);
    if (emptyPlace) emptyPlace->SetActive(false);
    showActiveBadges(true);
    lookAtActive(false);
    if (room) room->showPlayButtonHelper();
}

void Furniture::animVariant(int variantId, float fromScale, engine::GameObject* effect) {
    engine::GameObject* variant = variantChild(variantId);
    if (!variant) return;
    // After a quick second tap, the earlier tween would fight this one over the scale.
    engine::Tween::KillAll(variant);
    variant->transform().localScale = {fromScale, fromScale, fromScale};
    // OutElastic swings past full size and settles at 1, which gives the piece its bounce.
    engine::Tween::Scale(variant, 1.0f, 1.0f).SetEase(engine::Ease::OutElastic);
    playEffect(effect, variant->transform().position());
}

void Furniture::animVariantClick(int variantId) {
    RoomUI* room = RoomUI::instance();
    // A tap starts at 0.9 of full size and a new piece at 0.5, so the appearance is the stronger
    // movement.
    animVariant(variantId, 0.9f, room ? room->furnitureClickPS.get() : nullptr);
}

void Furniture::animVariantAppear(int variantId) {
    RoomUI* room = RoomUI::instance();
    animVariant(variantId, 0.5f, room ? room->furnitureAppearPS.get() : nullptr);
    // Plays even when there is no child to animate, since animVariant then simply returns.
    if (AudioController* audio = AudioController::instance()) AudioController::play(audio->furniturePlaceSound);
}
