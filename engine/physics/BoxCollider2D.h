/*
 * A rectangular 2D collider whose size is its full width and height around offset.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

protected:
    void addShapes(b2Body& body, const b2FixtureDef& def, const Mapping& map, std::vector<b2Fixture*>& out) override;
};

}  // namespace engine
