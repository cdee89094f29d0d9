/*
 * Puts a scene object under the loader's display object and maps its points to loader pixels; a
 * new target destroys the one before it.
 */
#include "engine/toolkit/GLoader3D.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

void GLoader3D::SetWrapTarget(GameObject* target, bool, int width, int height) {
    if (target == target_.get()) return;
    if (GameObject* old = target_.get()) engine::Destroy(old);
    target_ = nullptr;
    // A disposed loader does not take the new object over.
    if (!target || isDisposed()) return;
    if (GameObject* holder = displayObject()) target->SetParent(holder, false);
    target_ = target;
    setContentSize({static_cast<float>(std::max(0, width)), static_cast<float>(std::max(0, height))});
}

Vector2 GLoader3D::WrapToLocal(Vector3 p) const {
    Rect content = contentRect();
    Vector3 scale = target_ ? target_->transform().localScale : Vector3{1, 1, 1};
    // In a content rect of 200x100 at (0, 0), the point (10, 20) at scale 2 lands at (120, 10).
    return {content.x + content.width / 2 + p.x * scale.x, content.y + content.height / 2 - p.y * scale.y};
}

}  // namespace engine
