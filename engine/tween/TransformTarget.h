#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// What a move, scale, rotate or jump acts on: a game object or its transform, taken either way. The
// game object is the tween's target, so killing or completing by the object or by its transform
// reaches the same tweens, and the tween stops when the object is destroyed.
class TransformTarget {
public:
    TransformTarget(Transform& t) : t_(&t) {}                                 // NOLINT: implicit on purpose
    TransformTarget(Transform* t) : t_(t) {}                                  // NOLINT
    TransformTarget(GameObject& go) : t_(&go.transform()) {}                  // NOLINT
    TransformTarget(GameObject* go) : t_(go ? &go->transform() : nullptr) {}  // NOLINT

    Transform* transform() const { return t_; }
    GameObject* gameObject() const { return t_ ? t_->gameObject() : nullptr; }

private:
    Transform* t_;
};

}  // namespace engine
