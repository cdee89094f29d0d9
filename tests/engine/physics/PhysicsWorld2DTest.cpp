/*
 * Runs a small 2D world of a floor and falling balls, and checks stepping, forces, triggers and
 * copying. SetUp builds the world and the floor, and ball() adds dynamic bodies under the same
 * root. Most tests let the App's clock drive the fixed steps, while the force test calls Step
 * itself to control exactly how many run. Positions are mostly read back through inWorld, in the
 * units the simulation uses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerListener2D.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

// Counts, per step, the names of what stays in its trigger.
class TriggerLog : public Behaviour, public TriggerListener2D {
public:
    // Each call adds one entry, so the length of heard counts calls, not distinct objects. Storing
    // names keeps the log readable after the object it heard has been destroyed.
    void OnTriggerStay2D(Collider2D& other) override { heard.push_back(other.gameObject()->name()); }
    std::vector<std::string> heard;
};

class PhysicsWorld2DTest : public ::testing::Test {
protected:
    // A world under a root that is moved and scaled, as a window shows it: the motion in the world's
    // own space must not depend on either.
    void SetUp() override {
        // The scope object lives until the end of SetUp, so the whole hierarchy, including the
        // floor's points, is put together while it is open.
        App::BuildScope scope;
        root = GameObject::Create("World");
        root->transform().anchoredPosition = {300, 500};
        root->transform().localScale = {100, 100, 100};
        world = root->AddComponent<PhysicsWorld2D>();
        auto* floor = GameObject::Create("Floor", root);
        floor->transform().anchoredPosition = {0, 0};
        auto* edge = floor->AddComponent<EdgeCollider2D>();
        // The floor runs from x = -5 to 5 in the world's units, so a ball has to be dropped within
        // that span to land on it.
        edge->points = {{-5, 0}, {5, 0}};
    }
    GameObject* ball(const std::string& name, Vector2 at, float radius = 0.25f) {
        // The scope closes when the function returns, after the radius has been set on the new
        // collider.
        App::BuildScope scope;
        auto* go = GameObject::Create(name, root);
        go->transform().anchoredPosition = at;
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->radius = radius;
        return go;
    }
    Vector2 inWorld(const GameObject* go) const { return world->toWorld(go->transform()); }

    App app{testing_support::quietOptions()};
    GameObject* root = nullptr;
    PhysicsWorld2D* world = nullptr;
};

TEST_F(PhysicsWorld2DTest, ABodyFallsOnTheFixedStepAndRestsOnTheFloorItsObjectFollowing) {
    auto* b = ball("Ball", {0, 2});
    app.runFrames(1);
    // The count is taken after a first frame, so the comparison covers only the second that
    // follows.
    const int before = world->steps();
    app.advance(1.0);
    // A tolerance of one step allows for where the second begins and ends between two fixed steps.
    // A fixed step of 0.02 s, for example, would give 50.
    EXPECT_NEAR(world->steps() - before, 1.0 / Time::fixedDeltaTime(), 1) << "one step per fixed step";
    app.advance(2.0);
    // The centre of a ball at rest is one radius, 0.25, above the floor at y = 0.
    EXPECT_NEAR(inWorld(b).y, 0.25f, 0.02f) << "resting on the floor, in the world's own units";
    EXPECT_NEAR(inWorld(b).x, 0, 1e-3f);
    // The root's scale of 100 turns 0.25 into 25, on top of its y of 500. The tolerance of 2 is
    // the same 0.02 as above after scaling.
    EXPECT_NEAR(b->transform().position().y, 500 + 25, 2) << "the object drawn where its body is";
}

TEST_F(PhysicsWorld2DTest, AForceActsForOneStepAndAnImpulseAtOnceWhateverTheColliderArea) {
    // Without gravity the push is the only thing that changes the velocity.
    world->gravity = {0, 0};
    // The two force cases differ only in radius, 0.2 against 1.0, which is 25 times the area. They
    // expect the same velocity, so the mass set by hand must win over one worked out from the
    // shape. The impulse gives 10 / 2 = 5 at once, with no time factor.
    struct Case {
        const char* name;
        ForceMode2D mode;
        float radius;
        float expected;  // change of velocity for 10 units on a mass of 2
    } cases[] = {
        {"force, small ball", ForceMode2D::Force, 0.2f, 10.0f / 2 * Time::fixedDeltaTime()},
        {"force, big ball", ForceMode2D::Force, 1.0f, 10.0f / 2 * Time::fixedDeltaTime()},
        {"impulse", ForceMode2D::Impulse, 0.5f, 10.0f / 2},
    };
    float y = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The balls start at y = 6, 9 and 12. The gap of 3 is larger than any two radii together,
        // so they start clear of each other.
        auto* go = ball(c.name, {0, y += 3}, c.radius);
        auto* body = go->GetComponent<Rigidbody2D>();
        body->mass = 2;
        // The new mass has to be in place before the push below, because the expected velocity
        // divides by 2.
        body->refreshMass();
        app.runFrames(1);
        body->AddForce({0, 10}, c.mode);
        world->Step(Time::fixedDeltaTime());
        EXPECT_NEAR(body->velocity().y, c.expected, 1e-3f);
        // No force is added before this second step. One that was still held would double the
        // velocity.
        world->Step(Time::fixedDeltaTime());
        EXPECT_NEAR(body->velocity().y, c.expected, 1e-3f) << "a force lasts one step";
    }
}

TEST_F(PhysicsWorld2DTest, ATriggerHearsWhatOverlapsItAtEveryStepAndPushesNothing) {
    GameObject* zone = nullptr;
    {
        App::BuildScope scope;
        zone = GameObject::Create("Zone", root);
        zone->transform().anchoredPosition = {0, 1};
        auto* box = zone->AddComponent<BoxCollider2D>();
        // Centred on (0, 1), the zone covers x from -1 to 1 and y from 0 to 2. The ball at x = 0
        // is inside it, and the one at x = 4 is well clear.
        box->size = {2, 2};
        box->isTrigger = true;
        zone->AddComponent<TriggerLog>();
    }
    auto* inside = ball("Inside", {0, 0.25f});
    auto* outside = ball("Outside", {4, 0.25f});
    app.advance(0.5);
    auto* log = zone->GetComponent<TriggerLog>();
    // An empty log would let the loop below pass without checking anything.
    ASSERT_FALSE(log->heard.empty());
    for (const std::string& name : log->heard) EXPECT_EQ(name, "Inside");
    // One ball inside gives one entry per step, so a listener told only when the ball enters would
    // fall far short of 20.
    EXPECT_GE(log->heard.size(), 20u) << "at every step";
    EXPECT_NEAR(inWorld(inside).y, 0.25f, 0.02f) << "the trigger stops nothing";
    EXPECT_TRUE(inside->GetComponent<CircleCollider2D>()->IsTouching(*zone->GetComponent<BoxCollider2D>()));
    EXPECT_FALSE(outside->GetComponent<CircleCollider2D>()->IsTouching(*zone->GetComponent<BoxCollider2D>()));

    Destroy(inside);
    app.runFrames(1);  // it goes at the end of the frame
    // Cleared only after that frame, since steps before the ball is gone may still report it. The
    // outside ball stays in the world and must not show up either.
    log->heard.clear();
    app.advance(0.2);
    EXPECT_TRUE(log->heard.empty()) << "a destroyed body leaves the world";
}

TEST_F(PhysicsWorld2DTest, ACopiedWorldSimulatesItsOwnBodiesAndGoesWithItsObject) {
    ball("Ball", {0, 2});
    // The copy is made before this test runs a frame, so its ball still has the whole fall ahead
    // of it.
    GameObject* copy = Instantiate(root);
    app.runFrames(1);
    auto* copiedWorld = copy->GetComponent<PhysicsWorld2D>();
    ASSERT_NE(copiedWorld, nullptr);
    app.advance(2.0);
    // The ball is looked up under the copy and converted by the copy's own world, so the
    // original's simulation cannot satisfy this check.
    EXPECT_NEAR(copiedWorld->toWorld(copy->child("Ball")->transform()).y, 0.25f, 0.02f);
    Destroy(copy);
    app.runFrames(2);
    Destroy(root);
    app.advance(0.5);  // nothing steps a world that went
    // What counts here is that the frames after both destructions ran through without a crash.
    SUCCEED();
}

}  // namespace
