/*
 * A round 2D collider, its radius measured in the object's space around offset.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    void addShapes(b2Body& body, const b2FixtureDef& def, const Mapping& map, std::vector<b2Fixture*>& out) override;
};

}  // namespace engine
