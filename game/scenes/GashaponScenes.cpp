/*
 * Registers builders for the capsule machine, the drawn ball and the glow behind a reward, each
 * run on a root object it is given. The machine is a small physics scene: its root owns the 2D
 * world, an edge loop walls in the glass, and round bodies lie on its floor under a mixer whose
 * trigger covers the same area. Sizes are in metres, and the visible blocks are flat coloured or
 * sprited rectangles.
 */
#include "game/scenes/GashaponScenes.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/offers/GashaponRewardUI.h"
#include "game/offers/GashaponUI.h"
#include "game/offers/TestBall.h"
#include "game/offers/TestGogo.h"
#include "game/scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using scene_parts::paint;
using scene_parts::placed;

namespace {

constexpr Color kUntinted{1, 1, 1, 1};
// The glass case the balls mix in, in metres about its centre.
constexpr Vector2 kGlassCentre{0, 0.9f};
constexpr Vector2 kGlassSize{4.6f, 4.2f};
constexpr float kBallRadius = 0.3f;
constexpr int kBalls = 14;
constexpr const char* kBallSprites[] = {"capsule_red", "capsule_blue", "capsule_yellow",
                                        "capsule_green", "capsule_purple", "capsule_orange"};

GameObject* block(const char* name, GameObject* parent, Vector2 centre, Vector2 size, Color color,
                  const char* sprite = nullptr) {
    auto* go = placed(name, parent, {0.5f, 0.5f}, centre, size);
    auto* image = paint(go, color, false);
    if (sprite) image->sprite = sprite;
    return go;
}

void buildMachine(GameObject* root) {
    root->AddComponent<engine::PhysicsWorld2D>();
    // The machine has no size, so its children's places count from its centre. Chute and Crank are
    // children of Base and do not shift the mixer's index.
    auto* machine = placed("Machine", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // base, glass, mixer: the mixer stays the third child, where the window looks for it
    auto* base = block("Base", machine, {0, -2.35f}, {5.2f, 2.3f}, {0.84f, 0.24f, 0.26f, 1});
    block("Chute", base, {0, -0.35f}, {1.4f, 1.0f}, {0.25f, 0.12f, 0.14f, 1});
    block("Crank", base, {1.75f, 0.25f}, {0.9f, 0.9f}, kUntinted, "capsule_crank");
    block("Glass", machine, kGlassCentre, kGlassSize, {0.75f, 0.92f, 1.0f, 0.45f});

    auto* mixer = placed("Mixer", machine, {0.5f, 0.5f}, kGlassCentre, kGlassSize);
    mixer->AddComponent<TestGogo>();
    auto* trigger = mixer->AddComponent<engine::BoxCollider2D>();
    trigger->size = kGlassSize;
    // As a trigger the box only reports the balls inside it; a solid box of this size would push
    // them out.
    trigger->isTrigger = true;

    auto* walls = placed("Walls", machine, {0.5f, 0.5f}, kGlassCentre, {0, 0});
    auto* edge = walls->AddComponent<engine::EdgeCollider2D>();
    const Vector2 h = kGlassSize / 2;
    // The points are relative to the glass's centre, with h = (2.3, 2.1). Four points make three
    // sides, and loop adds the fourth, the left wall.
    edge->points = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    edge->loop = true;
    edge->bounciness = 0.3f;

    auto* balls = placed("Balls", machine, {0.5f, 0.5f}, {0, 0}, {0, 0});
    for (int i = 0; i < kBalls; ++i) {
        // Seven balls a row, so 14 balls fill rows 0 and 1.
        const int row = i / 7, column = i % 7;
        // Steps of 0.62 against a diameter of 0.6 leave 0.02 between neighbours, so they do not
        // start overlapped and get thrown apart by the solver. The lowest row likewise starts 0.02
        // above the floor at y = 0.9 - 2.1 + 0.32 = -0.88. Row 1 is shifted by 0.3, half a ball.
        const Vector2 at{kGlassCentre.x - h.x + 0.45f + column * 0.62f + row * 0.3f,
                         kGlassCentre.y - h.y + kBallRadius + 0.02f + row * 0.62f};
        // The 6 is the length of kBallSprites and must follow it: ball 7 takes the first colour
        // again.
        auto* ball = block(("Ball " + std::to_string(i + 1)).c_str(), balls, at,
                           {2 * kBallRadius, 2 * kBallRadius}, kUntinted, kBallSprites[i % 6]);
        ball->tag = "ball";
        auto* body = ball->AddComponent<engine::Rigidbody2D>();
        body->angularDrag = 0.5f;
        auto* shape = ball->AddComponent<engine::CircleCollider2D>();
        // The collider's radius is half the drawn size, so picture and shape touch at the same
        // edge.
        shape->radius = kBallRadius;
        shape->bounciness = 0.45f;
        shape->friction = 0.2f;
        ball->AddComponent<TestBall>();
    }
    // the glass's rim over the balls
    block("Rim", machine, {kGlassCentre.x, kGlassCentre.y + h.y + 0.1f}, {kGlassSize.x + 0.3f, 0.25f},
          {0.6f, 0.16f, 0.18f, 1});
}

}  // namespace

void registerGashaponTemplates() {
    using engine::AssetCatalog;
    AssetCatalog::registerTemplate(GashaponUI::kMachine, buildMachine);
    AssetCatalog::registerTemplate(GashaponUI::kBall, [](GameObject* root) {
        block("Capsule", root, {0, 0}, {1.4f, 1.4f}, kUntinted, "capsule_ball");
    });
    AssetCatalog::registerTemplate(GashaponRewardUI::kEffect, [](GameObject* root) {
        block("Glow", root, {0, 0}, {5.5f, 5.5f}, {1, 1, 1, 0.7f}, "capsule_glow");
    });
}
