#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

// A shape of a 2D physics world: part of the rigid body on its object, or, without one, fixed in the
// world. A trigger collider only overlaps: it pushes nothing and its object's TriggerListener2D
// components hear what touches it. Measured in its object's space, its scale included.
class Collider2D : public Behaviour {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& o);

    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0;
    Vector2 offset{0, 0};

    // The body it is part of, null when it is fixed in the world (or outside one).
    Rigidbody2D* attachedRigidbody() const;
    // Overlaps the other collider now, as the last step found.
    bool IsTouching(const Collider2D& other) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The fixtures of the shape on body, with def's settings; points are mapped into the body's space
    // by bodySpace.
    struct Mapping {
        const Collider2D* self;
        Vector2 bodyOrigin;  // the body's position in the world's space
        Vector2 point(Vector2 local) const;  // a point of the object's space in the body's
        float length(float local) const;     // a length of the object's space in the world's
    };
    virtual void addShapes(b2Body& body, const b2FixtureDef& def, const Mapping& map,
                           std::vector<b2Fixture*>& out) = 0;
    // Builds the shape again (after a change of its settings).
    void rebuild();

private:
    friend class Rigidbody2D;
    void build();
    void drop();
    // The body destroyed its fixtures.
    void forgetFixtures() { fixtures_.clear(); }

    Ref<PhysicsWorld2D> world_;
    Ref<Rigidbody2D> rigidbody_;
    std::vector<b2Fixture*> fixtures_;
};

}  // namespace engine
