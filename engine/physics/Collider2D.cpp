/*
 * Ties a collider's enabled state to its Box2D fixtures. Enabling calls build(), which finds the
 * world and the rigid body, or else the world's ground body, and has the subclass add its shapes
 * through Mapping; disabling or destroying calls drop(). A non-empty fixtures_ marks the shape as
 * built: build() then returns at once, as drop() does when it is empty.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Only settings are copied: the fixtures belong to the original, and the copy builds its own when
// enabled.
Collider2D::Collider2D(const Collider2D& o)
    : Behaviour(o), isTrigger(o.isTrigger), friction(o.friction), bounciness(o.bounciness), offset(o.offset) {}

Vector2 Collider2D::Mapping::point(Vector2 local) const {
    const PhysicsWorld2D* world = self->world_.get();
    const Vector2 w = world->toWorld(self->transform(), local + self->offset) - bodyOrigin;
    const Rigidbody2D* rb = self->rigidbody_.get();
    b2Body* body = rb ? const_cast<Rigidbody2D*>(rb)->body() : nullptr;
    const float a = body ? -body->GetAngle() : 0;
    // Undoes the body's turn: with the body at 90 degrees, a world offset of (0, 1) becomes (1, 0)
    // in its space.
    return {w.x * std::cos(a) - w.y * std::sin(a), w.x * std::sin(a) + w.y * std::cos(a)};
}

float Collider2D::Mapping::length(float local) const {
    const PhysicsWorld2D* world = self->world_.get();
    const Transform& t = self->transform();
    return Vector2::Distance(world->toWorld(t, {local, 0}), world->toWorld(t, {0, 0}));
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return rigidbody_.get(); }

void Collider2D::Awake() {}

void Collider2D::OnEnable() { build(); }

void Collider2D::OnDisable() { drop(); }

void Collider2D::OnDestroy() { drop(); }

void Collider2D::rebuild() {
    // Needed first, as build() returns early while fixtures exist.
    drop();
    if (isActiveAndEnabled()) build();
}

void Collider2D::build() {
    if (!fixtures_.empty()) return;
    PhysicsWorld2D* world = PhysicsWorld2D::of(gameObject());
    if (!world) return;
    // world_ and rigidbody_ must be set before addShapes(), since Mapping reads both.
    world_ = world;
    Rigidbody2D* rb = gameObject()->GetComponent<Rigidbody2D>();
    rigidbody_ = rb;
    b2Body* body = rb ? rb->body() : world->ground();
    if (!body) return;
    b2FixtureDef def;
    def.density = 1;
    def.friction = friction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    // Lets a contact's fixture lead back to its collider, as IsTouching() does.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    const b2Vec2 origin = rb ? body->GetPosition() : b2Vec2(0, 0);
    addShapes(*body, def, Mapping{this, {origin.x, origin.y}}, fixtures_);
    if (rb) {
        rb->attach(this);
        rb->refreshMass();
    }
}

void Collider2D::drop() {
    if (fixtures_.empty()) return;
    // When world_ reads null, the pointers are only forgotten, not followed.
    if (world_)
        for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
    fixtures_.clear();
    if (Rigidbody2D* rb = rigidbody_.get()) rb->refreshMass();
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    for (b2Fixture* mine : fixtures_)
        for (b2ContactEdge* e = mine->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            // A contact can exist while only the bounding boxes overlap.
            if (!c->IsTouching()) continue;
            b2Fixture* a = c->GetFixtureA();
            b2Fixture* b = c->GetFixtureB();
            b2Fixture* theirs = a == mine ? b : (b == mine ? a : nullptr);
            if (theirs && reinterpret_cast<const Collider2D*>(theirs->GetUserData().pointer) == &other) return true;
        }
    return false;
}

}  // namespace engine
