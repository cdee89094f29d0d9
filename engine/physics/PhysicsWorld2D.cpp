/*
 * Steps Box2D worlds from the frame loop and carries the results back to game objects. A world
 * enters the per-run list when its Box2D world is first made, and the first one to do so hooks
 * stepAll into the fixed step. Each step moves the bodies, then calls follow on the rigid bodies
 * that are awake, then tells trigger listeners, so a listener finds those objects already moved.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerListener2D.h"

namespace engine {

PhysicsWorld2D::PhysicsWorld2D() = default;

PhysicsWorld2D::PhysicsWorld2D(const PhysicsWorld2D& o)
    : Behaviour(o),
      gravity(o.gravity),
      velocityIterations(o.velocityIterations),
      positionIterations(o.positionIterations) {}

PhysicsWorld2D::~PhysicsWorld2D() = default;

PhysicsWorld2D* PhysicsWorld2D::of(const GameObject* go) {
    return go ? go->GetComponentInParent<PhysicsWorld2D>() : nullptr;
}

b2World& PhysicsWorld2D::b2() {
    // Making the Box2D world also enters this world in the stepped list, so the hook does not step
    // a world whose b2() nobody has called.
    if (!world_) {
        world_ = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
        auto& st = s();
        st.worlds.emplace_back(this);
        if (st.hook < 0) st.hook = App::current().addFrameHook(FrameStage::FixedStep, [] { stepAll(); });
    }
    return *world_;
}

b2Body* PhysicsWorld2D::ground() {
    if (!ground_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        ground_ = b2().CreateBody(&def);
    }
    return ground_;
}

Vector2 PhysicsWorld2D::toWorld(const Transform& t, Vector2 local) const {
    // Goes from t's space to scene space and from there into this object's space; z is dropped.
    const Vector3 p = transform().InverseTransformPoint(t.TransformPoint(Vector3(local.x, local.y, 0)));
    return {p.x, p.y};
}

void PhysicsWorld2D::stepAll() {
    auto& worlds = s().worlds;
    std::erase_if(worlds, [](const Ref<PhysicsWorld2D>& w) { return !w; });
    const std::vector<Ref<PhysicsWorld2D>> snapshot = worlds;  // a trigger may end a world
    for (const Ref<PhysicsWorld2D>& w : snapshot)
        if (w && w->isActiveAndEnabled()) w->Step(Time::fixedDeltaTime());
}

void PhysicsWorld2D::Step(float dt) {
    // b2() makes world_ if needed, so the direct uses of world_ after it find it set. Gravity is
    // copied at each step so that a changed field takes effect.
    b2().SetGravity(b2Vec2(gravity.x, gravity.y));
    world_->Step(dt, velocityIterations, positionIterations);
    ++steps_;
    syncBodies();
    tellTriggers();
}

void PhysicsWorld2D::syncBodies() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)) rb->follow();
    }
}

void PhysicsWorld2D::tellTriggers() {
    // Pairs are gathered before anyone is told: a listener may destroy colliders or bodies, which
    // would change the contact list under the loop.
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> touching;
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) continue;
        touching.emplace_back(reinterpret_cast<Collider2D*>(a->GetUserData().pointer),
                              reinterpret_cast<Collider2D*>(b->GetUserData().pointer));
    }
    // Both sides hear of it, as each is in the other's trigger or has it in its own.
    auto tell = [](const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
        if (!self || !other) return;
        for (const auto& c : self->gameObject()->components()) {
            auto* listener = dynamic_cast<TriggerListener2D*>(c.get());
            auto* behaviour = dynamic_cast<Behaviour*>(c.get());
            // other is tested again for each component, since the listener before may have
            // destroyed it.
            if (listener && behaviour && behaviour->isActiveAndEnabled() && other) listener->OnTriggerStay2D(*other);
        }
    };
    for (const auto& [a, b] : touching) {
        tell(a, b);
        tell(b, a);
    }
}

}  // namespace engine
