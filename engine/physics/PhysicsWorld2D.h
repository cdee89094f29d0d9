#pragma once
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;

// A 2D rigid-body world (Box2D) for the bodies and colliders under its object. Everything in it is
// measured in this object's own space (before its scale), so a scaled or moved scene shows the same
// motion. Every world of the run steps at each fixed step of the frame loop, before FixedUpdate;
// then its bodies' objects follow their bodies, and trigger colliders hear what overlaps them.
// Moving an object with a body from code does not move the body.
class PhysicsWorld2D : public Behaviour {
public:
    PhysicsWorld2D();
    // A copy has the settings, not the bodies: those come with the copied objects.
    PhysicsWorld2D(const PhysicsWorld2D& o);
    ~PhysicsWorld2D() override;

    Vector2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;

    // The world of the object: the nearest one on it or above it, null when none.
    static PhysicsWorld2D* of(const GameObject* go);

    // One step of dt seconds: bodies move, their objects follow, triggers are told.
    void Step(float dt);
    // Steps that have run.
    int steps() const { return steps_; }

    // A point of the object's space (its local origin when given none) in the world's space.
    Vector2 toWorld(const Transform& t, Vector2 local = {0, 0}) const;
    // The world's own Box2D world, made on first use.
    b2World& b2();
    // The static body that colliders without a rigid body hang on.
    b2Body* ground();

private:
    void syncBodies();
    void tellTriggers();
    static void stepAll();

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    int steps_ = 0;

    struct State {
        std::vector<Ref<PhysicsWorld2D>> worlds;
        int hook = -1;
    };
    static State& s() { return App::statics<State>(); }
};

}  // namespace engine
