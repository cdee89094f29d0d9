/*
 * Builds the room scenes from a fixed table of looks and the story tasks found in the data assets.
 * A registered scene callback picks the look by room id, gathers the room's tasks in order, and
 * pairs the task at each index with the slot look at the same index. That order is the contract
 * that holds the parts together, because a furniture slot later finds its task by its sibling
 * index. The room controller is built separately, with the live camera on a rig, while each room
 * scene carries only reference cameras.
 */
#include "game/scenes/RoomScenes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/NaturalSort.h"
#include "game/progression/Furniture.h"
#include "game/progression/FurnitureConfig.h"
#include "game/progression/FurnitureInfo.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;
using scene_parts::kWhite;

namespace {
// Below the main canvas (sorting order 0): the room first, its task badges over it, the screens on top.
constexpr int kRoomSortingOrder = -100;
constexpr int kBadgeSortingOrder = -50;
// Shared by the live room camera and the phone reference camera, so both have the same depth; the
// tablet reference is set 150 further back, at -1050.
constexpr float kRoomCameraZ = -900;

// The looks are local statics: each is built once, on the first call, and lives until the program
// ends, so callers may keep the reference. The order of the slot rows matters, since row i dresses
// the room's task i; swapping two rows gives each task the other's furniture. The window's place
// is left to the default in RoomLook.
const RoomLook& lookOf(int roomId) {
    static const RoomLook living{"Assets/_Merge/Scenes/Room1",
                                 {0.93f, 0.86f, 0.74f},
                                 {0.66f, 0.50f, 0.36f},
                                 700,
                                 {{"Armchair", {260, 860}, {300, 300}},
                                  {"Vase", {560, 1060}, {160, 240}},
                                  {"Floor", {540, 470}, {900, 180}},
                                  {"Curtains", {830, 1320}, {260, 440}},
                                  {"Shelf", {300, 1520}, {340, 110}},
                                  {"Lamp", {940, 760}, {130, 360}},
                                  {"Picture", {260, 1230}, {200, 130}},
                                  {"CoffeeTable", {735, 655}, {260, 100}}},
                                 {55, 62},
                                 {18, 22}};
    static const RoomLook kitchen{"Assets/_Merge/Scenes/Room2",
                                  {0.80f, 0.90f, 0.86f},
                                  {0.78f, 0.74f, 0.66f},
                                  720,
                                  {{"Stove", {240, 880}, {300, 340}},
                                   {"Cupboard", {810, 1260}, {300, 380}},
                                   {"Tablecloth", {560, 790}, {400, 110}},
                                   {"Table", {560, 620}, {460, 190}},
                                   {"SpiceRack", {230, 1400}, {300, 110}},
                                   {"Chair", {900, 590}, {150, 240}},
                                   {"Herbs", {540, 1290}, {220, 90}},
                                   {"PendantLamp", {560, 1050}, {160, 120}}},
                                  {56, 63},
                                  {20, 24}};
    static const RoomLook bedroom{"Assets/_Merge/Scenes/Room3",
                                  {0.86f, 0.84f, 0.94f},
                                  {0.60f, 0.52f, 0.58f},
                                  700,
                                  {{"Bed", {560, 760}, {560, 300}},
                                   {"Mirror", {860, 1320}, {200, 300}},
                                   {"Wardrobe", {200, 1120}, {280, 560}},
                                   {"Rug", {560, 470}, {620, 140}},
                                   {"FlowerCorner", {890, 820}, {200, 300}},
                                   {"Nightstand", {150, 620}, {160, 140}},
                                   {"Curtains", {540, 1480}, {360, 300}},
                                   {"Pillows", {695, 860}, {180, 80}}},
                                  {54, 61},
                                  {17, 21}};
    // Room 1 has no case of its own: it and any unknown id get the living room.
    switch (roomId) {
        case 2: return kitchen;
        case 3: return bedroom;
        default: return living;
    }
}

// The story tasks of a room, in task order: the slots follow it.
std::vector<Task*> tasksOfRoom(int roomId) {
    // Tasks without a room are skipped, and a room with no tasks gives an empty list, which builds
    // a room without furniture.
    std::vector<Task*> out;
    for (Task* task : engine::DataAssets::LoadAll<Task>("TasksB"))
        if (task && task->room && task->room->id == roomId) out.push_back(task);
    // Natural order compares runs of digits as numbers, so an id ending in 2 comes before one
    // ending in 10, where plain text order would swap them. Equal ids keep their load order.
    std::stable_sort(out.begin(), out.end(), [](const Task* a, const Task* b) { return engine::NaturalLess(a->id, b->id); });
    return out;
}

// The result points into the loaded asset's own list, so it must not be deleted or kept beyond
// that asset. Null means either that the asset is missing or that no entry names the task.
const FurnitureInfo* configOf(const std::string& taskId) {
    const FurnitureConfig* config = engine::DataAssets::Load<FurnitureConfig>("FurnitureConfigs");
    if (!config) return nullptr;
    const FurnitureInfo* found = nullptr;
    for (const FurnitureInfo& info : config->infos)
        if (info.taskId == taskId) found = &info;  // a later entry wins, as in the task controller
    return found;
}

// The badge over a slot: its own canvas (so it takes taps), the task button with its "Filled" mark and
// the three task icons.
void buildBadge(Furniture* slot, GameObject* go, const SlotLook& look) {
    // Lifts the badge just clear of the slot. For a slot 300 high the offset is 150 + 70 = 220;
    // the badge is 130 high, so its lower edge is at 155, 5 units above the slot's top.
    auto* ui = placed("UI", go, {0.5f, 0.5f}, {0, look.size.y / 2 + 70}, {130, 130});
    auto* canvas = ui->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kBadgeSortingOrder;
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    ui->AddComponent<engine::GraphicRaycaster>();
    slot->ui = canvas;

    auto* badge = stretched("Task", ui);
    auto* button = badge->AddComponent<engine::Button>();
    button->targetGraphic = paint(badge, {1, 0.97f, 0.88f});
    button->onClick.Bind(slot, &Furniture::taskClick);
    slot->taskGO = badge;
    auto* filled = placed("Filled", badge, {1, 1}, {-18, -18}, {50, 50});
    paint(filled, {0.30f, 0.75f, 0.35f}, false);
    label(stretched("Text", filled), "OK", 24, Color{1, 1, 1});
    filled->SetActive(false);
    auto* icons = stretched("TaskIcons", badge);
    slot->taskIcons = icons;
    // The three icons lie on the same spot, so all start hidden; showing two at once would draw
    // one over the other.
    for (const char* icon : {"Hammer", "Brush", "Box"}) {
        auto* i = placed(icon, icons, {0.5f, 0.5f}, {0, 0}, {90, 90});
        paint(i, kWhite, false)->sprite = std::string("task_icon_") + icon;
        i->SetActive(false);
    }
}

// Must be called in task order, with nothing but slots put under roomTr, or the sibling indices no
// longer match the tasks. The children are made from back to front: the old piece, the mess, the
// empty place, the variants, then the badge.
void buildSlot(GameObject* roomTr, int index, const Task* task, const SlotLook& look) {
    auto* go = placed(look.name, roomTr, {0, 0}, look.centre, look.size);
    auto* slot = go->AddComponent<Furniture>();  // bound to its task at start, by its sibling index

    auto* old = stretched("Default", go);
    auto* oldLook = paint(old, kWhite, false);
    oldLook->sprite = std::string("old_") + look.name;
    oldLook->greyscale = true;  // worn out: the new piece brings the colour
    slot->defaultFurniture = old;
    if (index == 0) {  // the first task clears a mess that goes for good
        auto* mess = placed("Mess", go, {0.5f, 0}, {0, -30}, {look.size.x * 0.8f, 60});
        paint(mess, kWhite, false)->sprite = "mess";
        slot->hideGameobject = mess;
    }
    auto* empty = stretched("EmptyPlace", go);
    paint(empty, {1, 1, 1, 0.35f}, false)->sprite = "empty_place";
    empty->SetActive(false);
    slot->emptyPlace = empty;

    // A null task simply has no configuration: the slot is still built, with a warning and its
    // plain piece.
    const FurnitureInfo* info = task ? configOf(task->id) : nullptr;
    // an event's pieces are bought with event coins and come in one look
    if (!info && !(task && task->isForEventBuild))
        engine::Log::Warning(std::string("Room slot ") + look.name + " has no furniture configuration");
    std::vector<FurnitureVariant> variants = info ? info->variants : std::vector<FurnitureVariant>{};
    if (variants.empty()) variants.emplace_back();  // a slot always has its plain piece
    auto* variantsTr = stretched("Variants", go);
    slot->variantsTr = variantsTr;
    const int count = static_cast<int>(variants.size());
    for (int v = 0; v < count; ++v) {
        auto* variant = stretched("Variant" + std::to_string(v), variantsTr);
        auto* piece = stretched("Piece", variant);
        piece->AddComponent<engine::MeshRenderer>();
        // The icon list may be shorter than the variant list. With three variants and two icons on
        // the Lamp slot, the third falls back to the name "Lamp_2".
        const std::string picture = info && v < static_cast<int>(info->icons.size())
                                        ? info->icons[static_cast<std::size_t>(v)]
                                        : std::string(look.name) + "_" + std::to_string(v);
        // untinted, as the variant popup previews the same picture: the picture table gives its look
        paint(piece, kWhite, false)->sprite = picture;
        // No variant is chosen here, so every one starts hidden and only the old piece shows.
        variant->SetActive(false);
    }
    // Pushed in the same order as the Variant objects above, so one index means the same look in
    // both.
    for (const FurnitureVariant& v : variants) slot->variants.push_back(v.Copy());
    // A piece with one look offers no choice.
    if (info && count > 1) slot->variantSprites = info->icons;

    buildBadge(slot, go, look);
}

void buildReferenceCameras(GameObject* room, const RoomLook& look) {
    auto* references = GameObject::Create("CameraRoomTr", room);
    references->SetActive(false);  // only their values are read
    // The order must match the camera arrays in RoomLook: index 0 is the phone, 1 the tablet.
    const char* names[] = {"CameraPhone", "CameraTablet"};
    for (int i = 0; i < 2; ++i) {
        auto* go = GameObject::Create(names[i], references);
        go->transform().anchoredPosition = {0, 0};
        go->transform().anchoredZ = kRoomCameraZ - 150.0f * static_cast<float>(i);
        auto* camera = go->AddComponent<engine::Camera>();
        camera->eulerAngles = {look.tiltX[i], 0, 0};
        camera->fieldOfView = look.fieldOfView[i];
    }
}
}  // namespace

GameObject* buildRoomObjects(const RoomLook& look, const std::vector<Task*>& tasks, bool flat) {
    auto* room = GameObject::Create("Room");
    auto* canvas = room->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->sortingOrder = kRoomSortingOrder;

    // The walls and the floor; the 2D room is drawn flat, in lighter tones.
    auto* backdrop = stretched("Backdrop", room);
    // Mixes the wall half and half with white: a channel of 0.74 becomes 0.87. This is the only
    // thing flat changes; the floor, window and slots stay the same.
    const Color wall = flat ? Color{look.wall.r * 0.5f + 0.5f, look.wall.g * 0.5f + 0.5f, look.wall.b * 0.5f + 0.5f}
                            : look.wall;
    paint(backdrop, wall, false);  // plain colours: a named sprite would draw in a colour of its own
    // Anchored to the bottom edge and centred at half its height, so a floorTop of 700 covers
    // exactly 0 to 700.
    auto* floor = placed("Floor", backdrop, {0.5f, 0}, {0, look.floorTop / 2}, {1080, look.floorTop});
    paint(floor, look.floor, false);
    auto* window = placed("Window", backdrop, {0, 0}, look.window, {300, 260});
    paint(window, kWhite, false)->sprite = "room_window";

    auto* roomTr = stretched("Room", stretched("3D", room));
    const int slots = static_cast<int>(tasks.size());
    for (int i = 0; i < slots; ++i) {
        // Tasks beyond the table's rows fall into a grid of five columns, filled from the top.
        // Task index 8 is column 3, row 1: x = 140 + 600 = 740, y = 1000 - 220 = 780. Rows without
        // a task are not built.
        SlotLook slotLook{"Slot", {140.0f + 200.0f * static_cast<float>(i % 5), 1000.0f - 220.0f * static_cast<float>(i / 5)},
                          {180, 180}};
        if (i < static_cast<int>(look.slots.size())) slotLook = look.slots[static_cast<std::size_t>(i)];
        buildSlot(roomTr, i, tasks[static_cast<std::size_t>(i)], slotLook);
    }
    buildReferenceCameras(room, look);
    return roomTr;
}

void buildRoomScene(int roomId, bool flat) { buildRoomObjects(lookOf(roomId), tasksOfRoom(roomId), flat); }

void registerRoomScenes(engine::SceneManager& scenes) {
    // The bound must agree with the cases in lookOf: an id without a case would register the
    // living room's path again. The id is captured by value because the callback runs after the
    // loop has ended.
    for (int id = 1; id <= 3; ++id)
        scenes.registerScene(lookOf(id).path, [id](engine::Scene&) { buildRoomScene(id, false); }, id);
    // Shares room 1's look and tasks, and differs only in its path, its build index and the flat
    // flag.
    scenes.registerScene("Assets/_Merge/Scenes/Room1_2D", [](engine::Scene&) { buildRoomScene(1, true); },
                         RoomController::kRoom2DBuildIndex);
}

RoomController* buildRoomController() {
    auto* rooms = GameObject::Create("RoomController")->AddComponent<RoomController>();
    // The fly-through moves the rig; the room camera rides on it.
    auto* rig = GameObject::Create("CameraRoom");
    rooms->cameraRoomAnimator = rig->AddComponent<engine::Animator>();
    // The rig and the camera under it have the same name. The animator sits on the parent and the
    // depth on the child, so moving the rig leaves the camera's own offset alone.
    auto* cameraGo = GameObject::Create("CameraRoom", rig);
    cameraGo->transform().anchoredZ = kRoomCameraZ;
    rooms->cameraRoom = cameraGo->AddComponent<engine::Camera>();
    rooms->cameraRoomHelper = GameObject::Create("CameraRoomHelper");
    return rooms;
}
