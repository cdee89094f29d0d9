#pragma once
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {

// The collider of a 3D piece. Meshes are not modelled (see MeshRenderer), so the shape is the flat
// plate of its object's rect, turned and scaled with the object and its parents, as the piece is drawn.
class MeshCollider : public Collider {
public:
    Bounds bounds() const override {
        const Transform& t = transform();
        const Rect r = t.rect();
        Bounds b(t.TransformPoint({r.xMin(), r.yMin(), 0}), {});
        b.Encapsulate(t.TransformPoint({r.xMax(), r.yMin(), 0}));
        b.Encapsulate(t.TransformPoint({r.xMin(), r.yMax(), 0}));
        b.Encapsulate(t.TransformPoint({r.xMax(), r.yMax(), 0}));
        return b;
    }
};

}  // namespace engine
