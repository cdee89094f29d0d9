#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A line through its points (closed into a loop when asked): a wall with no inside.
class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;
    bool loop = false;

protected:
    void addShapes(b2Body& body, const b2FixtureDef& def, const Mapping& map, std::vector<b2Fixture*>& out) override;
};

}  // namespace engine
