/*
 * Adds a circle to a Box2D body, unless its mapped radius is 0.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

namespace engine {

void CircleCollider2D::addShapes(b2Body& body, const b2FixtureDef& def, const Mapping& map,
                                 std::vector<b2Fixture*>& out) {
    b2CircleShape circle;
    // The object's origin, since point() itself adds the offset.
    const Vector2 c = map.point({0, 0});
    circle.m_p.Set(c.x, c.y);
    // length() measures along local x, so uneven scaling follows x alone.
    circle.m_radius = map.length(radius);
    if (circle.m_radius <= 0) return;
    b2FixtureDef d = def;
    d.shape = &circle;
    out.push_back(body.CreateFixture(&d));
}

}  // namespace engine
