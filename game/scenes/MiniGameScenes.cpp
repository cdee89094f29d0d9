/*
 * Supplies the mini-games' story content as builder functions: the asset catalog gets one for each
 * 2D piece and one for the cabin story, and the scene manager gets one for the kitchen scene. The
 * 2D pieces all go through one helper, which sizes and paints the root and may add a looping
 * skeleton. The two larger stories first set up a canvas with a backdrop, then add pictures at
 * fixed places and store pointers to them in the story component's fields. Where a thing has an
 * old and a new state, both pictures are built on the same spot and the new one starts inactive.
 */
#include "game/scenes/MiniGameScenes.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Animator.h"
#include "engine/render/SkeletonAnimation.h"
#include "game/minigames/ADPlay2DUI.h"
#include "game/minigames/ADPlayUI.h"
#include "game/minigames/ADPlay_3.h"
#include "game/minigames/ADPlay_3_2.h"
#include "game/scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;

namespace {

// Above the screens, their popups and the shade behind masked package windows; the package windows
// that play over the stories draw above every canvas.
constexpr int kStorySortingOrder = 1100;
// Story pictures come from the picture table, in their own colours.
constexpr Color kUntinted{1, 1, 1, 1};
// Needs its closing slash, since skeleton() joins it straight to the name: "Water" gives
// "Assets/ZQ/_Resources/Spine/ADPlay/Water.json".
constexpr const char* kSkeletons = "Assets/ZQ/_Resources/Spine/ADPlay/";

// Returns null without a log entry when the text can't be loaded. A parse error is logged, but
// whatever Parse returned is still passed on, so the error text and the result have to be judged
// apart.
std::shared_ptr<const engine::SkeletonData> skeleton(const std::string& name) {
    auto text = engine::AssetCatalog::LoadTextBlocking(kSkeletons + name + ".json");
    if (!text) return nullptr;
    std::string error;
    auto data = engine::SkeletonData::Parse(text->text, error);
    if (!error.empty()) engine::Log::Error("skeleton " + name + ": " + error);
    return data;
}

// A 2D story piece: a picture of size units (the window scales it up a hundredfold), with the
// skeleton of that name and its first animation when given.
void piece(GameObject* root, const char* sprite, Color color, Vector2 size,
           const char* skeletonName = nullptr, const char* starting = nullptr) {
    root->transform().sizeDelta = size;
    paint(root, color, false)->sprite = sprite;
    // Pieces without a skeleton name stop here and stay plain pictures.
    if (!skeletonName) return;
    auto* animation = root->AddComponent<engine::SkeletonAnimation>();
    animation->skeletonData = skeleton(skeletonName);
    // Without a starting name the component keeps its own defaults for both the animation and the
    // loop.
    if (starting) {
        animation->startingAnimation = starting;
        animation->startingLoop = true;
    }
}

void register2DPieces() {
    using engine::AssetCatalog;
    // At the window's hundredfold scale this 0.7 by 1.0 piece shows 70 by 100, so sizes here must
    // stay in these small units.
    AssetCatalog::registerTemplate(ADPlay2DUI::kFire, [](GameObject* root) {
        piece(root, "fire", kUntinted, {0.7f, 1.0f});
    });
    // Sprite and skeleton are named separately: the picture is "puddle", while "Water" picks the
    // JSON file and "drip" the animation looked up in it.
    AssetCatalog::registerTemplate(ADPlay2DUI::kWater, [](GameObject* root) {
        piece(root, "puddle", kUntinted, {1.5f, 0.6f}, "Water", "drip");
    });
    AssetCatalog::registerTemplate(ADPlay2DUI::kWind, [](GameObject* root) {
        piece(root, "draught", kUntinted, {1.4f, 0.5f});
    });
    AssetCatalog::registerTemplate(ADPlay2DUI::kRole, [](GameObject* root) {
        piece(root, "baby", kUntinted, {1.6f, 1.6f}, "Role", "1.idle");
    });
    AssetCatalog::registerTemplate(ADPlay2DUI::kWindow, [](GameObject* root) {
        piece(root, "window", kUntinted, {1.8f, 1.5f}, "Window", "rattle");
    });
    AssetCatalog::registerTemplate(ADPlay2DUI::kLamp, [](GameObject* root) {
        piece(root, "lamp", kUntinted, {0.7f, 1.3f});
    });
    AssetCatalog::registerTemplate(ADPlay2DUI::kWood, [](GameObject* root) {
        piece(root, "planks", kUntinted, {1.9f, 0.5f});
    });
}

// A story drawn on a canvas of its own over the screens, which takes the taps that miss the window.
GameObject* storyCanvas(GameObject* root, Color backdrop) {
    // Both builders call this before adding pictures, so the backdrop is the root's first child
    // and the pictures follow it.
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kStorySortingOrder;
    root->AddComponent<engine::GraphicRaycaster>();
    paint(stretched("Backdrop", root), backdrop);
    return root;
}

// A picture centred at (x, y) of the design canvas (origin bottom-left).
GameObject* picture(GameObject* parent, const char* name, const char* sprite, Color color, Vector2 centre,
                    Vector2 size, bool active = true) {
    auto* go = placed(name, parent, {0, 0}, centre, size);
    paint(go, color, false)->sprite = sprite;
    go->SetActive(active);
    return go;
}

// The wall covers x 50 to 1030 and y 950 to 1730, and the other pictures are placed to stay inside
// it; the snowy window, for example, spans y 1450 to 1670. Moving or shrinking the wall means
// checking them all.
void buildCabinStory(GameObject* root) {
    storyCanvas(root, {0.16f, 0.18f, 0.24f});
    auto* story = root->AddComponent<ADPlay_3>();
    story->wall = picture(root, "wall", "cabin_wall", kUntinted, {540, 1340}, {980, 780});
    story->snow = picture(root, "snow", "snowy_window", kUntinted, {540, 1560}, {340, 220});
    // oldRoom and newRoom share one centre and size, so changing which of them is active refits
    // the room in place. Keep the two rectangles equal.
    story->oldRoom = picture(root, "oldRoom", "old_furniture", kUntinted, {400, 1120}, {520, 300});
    story->newRoom = picture(root, "newRoom", "new_furniture", kUntinted, {400, 1120}, {520, 300}, false);
    story->cobwebs = picture(root, "cobwebs", "cobwebs", kUntinted, {200, 1630}, {260, 180});
    story->fire = picture(root, "fire", "fireplace_fire", kUntinted, {850, 1110}, {200, 220}, false);
    story->cloth = picture(root, "cloth", "warm_blanket", kUntinted, {400, 1010}, {300, 110}, false);
    auto* girl = picture(root, "girl", "girl", kUntinted, {690, 1130}, {170, 320});
    story->girlAni = girl->AddComponent<engine::Animator>();
    // Here the Animator and the Camera sit on the same object, unlike in the kitchen scene.
    auto* camera = GameObject::Create("StoryCamera", root);
    story->cameraAni = camera->AddComponent<engine::Animator>();
    camera->AddComponent<engine::Camera>();
}

void buildKitchenScene() {
    // A scene builder is handed no root object, so it makes its own, whereas the cabin's template
    // builder fills the one it receives.
    auto* root = GameObject::Create("AdScene");
    storyCanvas(root, {0.12f, 0.14f, 0.2f});
    auto* story = root->AddComponent<ADPlay_3_2>();
    story->oldRoom = picture(root, "oldRoom", "old_kitchen", kUntinted, {540, 1330}, {980, 780});
    story->newScene = picture(root, "newScene", "new_kitchen", kUntinted, {540, 1330}, {980, 780}, false);
    story->newLight = picture(root, "newLight", "ceiling_light", kUntinted, {540, 1650}, {320, 110}, false);
    story->oldStove = picture(root, "oldStove", "old_stove", kUntinted, {280, 1100}, {280, 300});
    story->newStove = picture(root, "newStove", "new_stove", kUntinted, {280, 1100}, {280, 300}, false);
    auto* girl = picture(root, "girl", "girl", kUntinted, {780, 1120}, {170, 320});
    story->girlAni = girl->AddComponent<engine::Animator>();
    story->chuizi = picture(root, "chuizi", "hammer", kUntinted, {560, 1260}, {180, 180}, false);
    story->smoke = picture(root, "smoke", "dust", {1, 1, 1, 0.8f}, {560, 1420}, {520, 260}, false);
    // Covers exactly the kitchen pictures' rectangle at half opacity, so it has to change with
    // them.
    story->glow = picture(root, "glow", "glow", {1, 1, 1, 0.5f}, {540, 1330}, {980, 780}, false);
    auto* splash = stretched("splash", root);
    // The story keeps the graphic that paint returns rather than the object, and the object itself
    // starts inactive.
    story->splash = paint(splash, {1, 1, 1, 1}, false);
    splash->SetActive(false);
    auto* camera = GameObject::Create("StoryCamera", root);
    story->cameraAni = camera->AddComponent<engine::Animator>();
    // The camera is a child of the animated object, so movement of the parent carries it along
    // while its own local place stays free.
    GameObject::Create("Camera", camera)->AddComponent<engine::Camera>();
}

}  // namespace

// Has to run before anything asks for these templates or loads the kitchen scene, as both are
// found by the addresses registered here.
void registerMiniGameScenes(engine::SceneManager& scenes) {
    register2DPieces();
    engine::AssetCatalog::registerTemplate(ADPlayUI::kStory, buildCabinStory);
    scenes.registerScene(ADPlay_3_2::kScenePath, [](engine::Scene&) { buildKitchenScene(); });
}
