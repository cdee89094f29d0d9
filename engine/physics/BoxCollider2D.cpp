/*
 * Adds a rectangle to a Box2D body as a polygon of four mapped corners, so turning and scaling
 * carry over.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

namespace engine {

void BoxCollider2D::addShapes(b2Body& body, const b2FixtureDef& def, const Mapping& map,
                              std::vector<b2Fixture*>& out) {
    const Vector2 h = size / 2;
    if (h.x <= 0 || h.y <= 0) return;
    b2Vec2 corners[4];
    const Vector2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = map.point(local[i]);
        corners[i].Set(p.x, p.y);
    }
    b2PolygonShape box;
    box.Set(corners, 4);
    b2FixtureDef d = def;
    d.shape = &box;
    // CreateFixture copies the shape, so the local box may go out of scope afterwards.
    out.push_back(body.CreateFixture(&d));
}

}  // namespace engine
