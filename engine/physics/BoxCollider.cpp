/*
 * Computes the world bounds of a possibly turned box by transforming its eight local corners and
 * growing a box around them.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds BoxCollider::bounds() const {
    Vector3 lo, hi;
    if (size.x == 0 && size.y == 0) {
        Rect r = transform().rect();
        lo = {r.xMin() + center.x, r.yMin() + center.y, center.z - size.z / 2};
        hi = {r.xMax() + center.x, r.yMax() + center.y, center.z + size.z / 2};
    } else {
        lo = center - size / 2;
        hi = center + size / 2;
    }
    const Transform& t = transform();
    Bounds b(t.TransformPoint(lo), {});
    // The bits of i pick the corner: 5 takes hi.x, lo.y and hi.z. Corner 0 already started b.
    for (int i = 1; i < 8; ++i)
        b.Encapsulate(t.TransformPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return b;
}

}  // namespace engine
