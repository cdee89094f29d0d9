/*
 * Ties a game object to a Box2D body. body() makes the body on first use from the object's place
 * and the public settings, in the space of the nearest world. After that the body leads, and the
 * world calls follow after a step to write position and turn back to the object. Colliders sign in
 * through attach, so that OnDestroy can reach them before the body goes.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

namespace {
b2BodyType toBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
// The world turn of an object's parent, in degrees.
float parentTurn(const Transform& t) {
    const GameObject* parent = t.gameObject() ? t.gameObject()->parent() : nullptr;
    return parent ? parent->transform().rotationZ() : 0;
}
}  // namespace

Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Behaviour(o),
      bodyType(o.bodyType),
      mass(o.mass),
      gravityScale(o.gravityScale),
      drag(o.drag),
      angularDrag(o.angularDrag),
      freezeRotation(o.freezeRotation) {}

b2Body* Rigidbody2D::body() {
    if (body_) return body_;
    PhysicsWorld2D* world = PhysicsWorld2D::of(gameObject());
    // Nothing is cached without a world, so a later call tries again.
    if (!world) return nullptr;
    world_ = world;
    b2BodyDef def;
    def.type = toBox2D(bodyType);
    const Vector2 p = world->toWorld(transform());
    def.position.Set(p.x, p.y);
    // The body's angle counts from the world's own turn: an object at 40 degrees in a world at 10
    // starts at 30, given in radians.
    def.angle = (transform().rotationZ() - world->transform().rotationZ()) * Mathf::Deg2Rad;
    def.gravityScale = gravityScale;
    def.linearDamping = drag;
    def.angularDamping = angularDrag;
    def.fixedRotation = freezeRotation;
    def.enabled = isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world->b2().CreateBody(&def);
    return body_;
}

PhysicsWorld2D* Rigidbody2D::world() const { return world_.get(); }

void Rigidbody2D::Awake() { body(); }

void Rigidbody2D::OnEnable() {
    if (b2Body* b = body()) b->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
    // A Box2D world frees its bodies when it goes, so a set body_ is not enough to go by; the
    // world must still be there.
    if (body_ && world_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (!body_) return;
    // Destroying the body frees its fixtures, so the colliders must let go of them first.
    for (const Ref<Collider2D>& c : colliders_)
        if (c) c->forgetFixtures();
    if (PhysicsWorld2D* world = world_.get()) world->b2().DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::attach(Collider2D* collider) {
    for (const Ref<Collider2D>& c : colliders_)
        if (c.get() == collider) return;
    colliders_.emplace_back(collider);
}

void Rigidbody2D::refreshMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures' own mass, so that the inertia fits the present shape. With
    // fixtures adding up to 4 and mass 2, k is 0.5 and the inertia is halved; the centre of mass
    // stays.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass <= 0 || mass <= 0) return;
    const float k = mass / md.mass;
    md.I *= k;
    md.mass = mass;
    body_->SetMassData(&md);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* b = body();
    if (!b) return;
    // The true passed to both calls wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        b->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return {0, 0};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vector2 v) {
    if (b2Body* b = body()) b->SetLinearVelocity(b2Vec2(v.x, v.y));
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return {0, 0};
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

bool Rigidbody2D::awake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::follow() {
    PhysicsWorld2D* world = world_.get();
    if (!world || !body_) return;
    const b2Vec2 p = body_->GetPosition();
    Transform& t = transform();
    const Vector3 at = world->transform().TransformPoint(Vector3(p.x, p.y, 0));
    t.setPosition({at.x, at.y, t.position().z});
    // Reverses the sum in body(): a body at 30 degrees in a world turned by 10, under a parent
    // turned by 25, gets a local turn of 15.
    t.localRotationZ = body_->GetAngle() * Mathf::Rad2Deg + world->transform().rotationZ() - parentTurn(t);
}

}  // namespace engine
