/*
 * Registers the two event rooms as scenes whose content is made when the scene loads. The builder
 * takes the event's config, turns its build tasks into the pieces of a room in that event's look,
 * then walks the finished room and hangs two price tags on the badge of each piece. A BPEventCost
 * on the piece's slot holds both tags and their texts.
 */
#include "game/scenes/EventRoomScenes.h"

#include <string>

#include "engine/assets/DataAssets.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/liveops/BPEventCost.h"
#include "game/liveops/EventConfig.h"
#include "game/progression/Furniture.h"
#include "game/scenes/RoomScenes.h"
#include "game/scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;

namespace {
constexpr int kFirstEventRoomBuildIndex = 14;
constexpr Color kCoin{0.95f, 0.55f, 0.85f};

// Pieces, their badges and price tags stand clear of one another, of the window, of the room screen's
// side columns and of its top and bottom rows.
const RoomLook& lookOf(int eventId) {
    // Both looks are function statics, built on the first call and kept for the whole run, so the
    // returned reference stays valid. The pieces are listed by name, place and size.
    static const RoomLook party{"Assets/_Merge/Scenes/Event_1",
                                {0.97f, 0.84f, 0.90f},
                                {0.74f, 0.56f, 0.44f},
                                700,
                                {{"Balloons", {260, 1330}, {180, 280}},
                                 {"Table", {560, 560}, {440, 180}},
                                 {"Banner", {600, 1080}, {560, 100}},
                                 {"Gifts", {260, 820}, {200, 180}},
                                 {"Cake", {830, 780}, {170, 170}}},
                                {55, 62},
                                {18, 22},
                                {800, 1430}};
    static const RoomLook garden{"Assets/_Merge/Scenes/Event_2",
                                 {0.78f, 0.90f, 0.98f},
                                 {0.52f, 0.74f, 0.42f},
                                 760,
                                 {{"Lanterns", {260, 1330}, {180, 260}},
                                  {"Blanket", {560, 520}, {420, 150}},
                                  {"Arch", {600, 1160}, {300, 300}},
                                  {"Swing", {860, 760}, {180, 240}},
                                  {"Fountain", {270, 800}, {200, 200}}},
                                 {55, 62},
                                 {18, 22},
                                 {820, 1450}};
    // Any id other than 2 gets the party look, so a third event needs its own case here as well as
    // a longer loop in registerEventRoomScenes.
    return eventId == 2 ? garden : party;
}

// One price tag on a side of the badge: an event coin and the price.
GameObject* priceTag(const std::string& name, GameObject* badge, float side, engine::Text** text) {
    // The side is -1 for left and 1 for right. It picks the badge's edge and pushes the tag 70
    // outwards; half the tag's width is 65, so a gap of 5 remains beside the badge.
    auto* tag = placed(name, badge, {side > 0 ? 1.0f : 0.0f, 0.5f}, {side * 70, 0}, {130, 64});
    paint(tag, {1, 1, 1, 0.92f}, false);
    paint(placed("Coin", tag, {0, 0.5f}, {30, 0}, {48, 48}), kCoin, false)->sprite = "event_coin";
    *text = scene_parts::field(placed("Text", tag, {1, 0.5f}, {-40, 0}, {76, 60}), "0", 34, scene_parts::kInk);
    return tag;
}

void buildEventRoomScene(int eventId) {
    EventConfig* config =
        engine::DataAssets::Load<EventConfig>("Events/Configs/Event_" + std::to_string(eventId));
    // With no config the list of pieces is empty, and the room is still built without a null
    // access.
    const std::vector<Task*> pieces = config ? config->buildTasks() : std::vector<Task*>{};
    GameObject* roomTr = buildRoomObjects(lookOf(eventId), pieces, false);
    for (std::size_t i = 0; i < roomTr->childCount(); ++i) {
        GameObject* slot = roomTr->child(static_cast<int>(i));
        auto* furniture = slot->GetComponent<Furniture>();
        // The room can hold children that are not pieces, and a piece may have no badge; neither
        // has a place for the tags, so both are passed over.
        if (!furniture || !furniture->taskGO) continue;
        // on the slot itself, whose place on the room decides the side; the tags hide with the badge
        auto* cost = slot->AddComponent<BPEventCost>();
        cost->furn = furniture;
        engine::Text* leftText = nullptr;
        engine::Text* rightText = nullptr;
        cost->left = priceTag("CostLeft", furniture->taskGO.get(), -1, &leftText);
        cost->right = priceTag("CostRight", furniture->taskGO.get(), 1, &rightText);
        cost->leftText = leftText;
        cost->rightText = rightText;
    }
}
}  // namespace

void registerEventRoomScenes(engine::SceneManager& scenes) {
    // Event 1 lands on build index 14 + 1 - 1 = 14 and event 2 on 15. The id is captured by value,
    // as the builder runs only when the scene is loaded, after this loop has ended.
    for (int id = 1; id <= 2; ++id)
        scenes.registerScene(
            lookOf(id).path, [id](engine::Scene&) { buildEventRoomScene(id); },
            kFirstEventRoomBuildIndex + id - 1);
}
