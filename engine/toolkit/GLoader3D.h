#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/GLoader.h"

namespace engine {

// Shows a scene object inside a package window, among the toolkit's layers: the wrapped object goes
// under the loader's display object, so it lives, updates and is destroyed with the loader, and the
// front end draws its images in the loader's place. The object's origin sits in the middle of the
// content rect (the wrap size placed by align and verticalAlign); one unit of the object's own space,
// times its local scale, is one pixel of the loader's, with y turned up.
class GLoader3D : public GLoader {
public:
    // Takes over the object (null lets go of the one wrapped, destroying it). cloneMaterial is kept
    // for callers; the stand-in draws no materials.
    void SetWrapTarget(GameObject* target, bool cloneMaterial, int width, int height);
    GameObject* wrapTarget() const { return target_.get(); }

    // A point of the wrapped object's root space (before its local scale) in this loader's space.
    Vector2 WrapToLocal(Vector3 rootPoint) const;

protected:
    friend class GObject;
    GLoader3D() = default;

private:
    Ref<GameObject> target_;
};

}  // namespace engine
