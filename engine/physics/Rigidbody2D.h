#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld2D;

enum class ForceMode2D {
    Force,    // spread over the next physics step: a change of velocity of force / mass x step
    Impulse,  // at once: a change of velocity of impulse / mass
};

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A body of the nearest PhysicsWorld2D above its object; the colliders on its object give it its
// shape. Its object follows it after every step. Outside a world it does nothing.
class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;  // whatever the colliders' areas
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    // Where the body is, in its world's space.
    Vector2 position() const;
    // Not sleeping: it moves or may.
    bool awake() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The Box2D body, made on first use; null outside a world.
    b2Body* body();
    PhysicsWorld2D* world() const;
    // The colliders' fixtures changed: the mass stays `mass`.
    void refreshMass();
    void attach(Collider2D* collider);

private:
    friend class PhysicsWorld2D;
    // The object follows the body.
    void follow();

    Ref<PhysicsWorld2D> world_;
    b2Body* body_ = nullptr;
    std::vector<Ref<Collider2D>> colliders_;
};

}  // namespace engine
