#include "engine/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

namespace engine {

void EdgeCollider2D::addShapes(b2Body& body, const b2FixtureDef& def, const Mapping& map,
                               std::vector<b2Fixture*>& out) {
    // One edge per segment: a chain would refuse points that come too close together.
    const std::size_t n = points.size();
    if (n < 2) return;
    const std::size_t segments = loop && n > 2 ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vector2 a = map.point(points[i]);
        const Vector2 b = map.point(points[(i + 1) % n]);
        if (Vector2::Distance(a, b) <= b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
        b2FixtureDef d = def;
        d.shape = &edge;
        out.push_back(body.CreateFixture(&d));
    }
}

}  // namespace engine
