/*
 * Builds the ready-made tweens out of a getter, a setter and an end value. Each factory checks its
 * input, returns an empty handle if something needed is null, and otherwise goes through start,
 * which wraps the pair in a ValueTween, registers it with the TweenManager singleton and returns a
 * handle. Turns and jumps also pass a TweenPath that selects how the value travels. The global
 * settings live on the manager, and the default time mode is read when a tween or sequence is
 * created.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/tween/SequenceCore.h"

namespace engine {

TweenHandle Tween::To(const Object* target, std::function<float()> get, std::function<void(float)> set,
                      float end, float duration) {
    // Calling an empty std::function throws, so a missing accessor is turned away here and no
    // tween is registered.
    if (!get || !set) return {};
    // T is named while Get and Set are deduced, here as std::function. The transform factories
    // below pass their lambdas straight in, so those calls skip the std::function wrapper.
    return start<float>(target, std::move(get), std::move(set), end, duration);
}

TweenHandle Tween::To(const Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set,
                      Vector2 end, float duration) {
    if (!get || !set) return {};
    return start<Vector2>(target, std::move(get), std::move(set), end, duration);
}

TweenHandle Tween::To(const Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                      Vector3 end, float duration) {
    if (!get || !set) return {};
    return start<Vector3>(target, std::move(get), std::move(set), end, duration);
}

TweenHandle Tween::To(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
                      Color end, float duration) {
    if (!get || !set) return {};
    return start<Color>(target, std::move(get), std::move(set), end, duration);
}

TweenHandle Tween::ToAngles(const Object* target, std::function<Vector3()> get,
                            std::function<void(Vector3)> set, Vector3 endDegrees, float duration,
                            RotateMode mode) {
    if (!get || !set) return {};
    // The path carries the turn kind and mode; without it start would use a default TweenPath and
    // the rotate mode would be lost.
    detail::TweenPath path;
    path.kind = detail::TweenPath::Kind::Turn;
    path.rotateMode = mode;
    return start<Vector3>(target, std::move(get), std::move(set), endDegrees, duration, path);
}

TweenHandle Tween::Move(TransformTarget target, Vector3 worldPosition, float duration) {
    Transform* t = target.transform();
    if (!t) return {};
    // The lambdas hold a bare Transform pointer. Passing the game object as target is what ties
    // the tween to the life of that pointer, so the two must belong together.
    return start<Vector3>(
        t->gameObject(), [t] { return t->position(); }, [t](Vector3 v) { t->setPosition(v); }, worldPosition,
        duration);
}

TweenHandle Tween::LocalMove(TransformTarget target, Vector3 localPosition, float duration) {
    Transform* t = target.transform();
    if (!t) return {};
    return start<Vector3>(
        t->gameObject(), [t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); },
        localPosition, duration);
}

TweenHandle Tween::LocalMoveX(TransformTarget target, float x, float duration) {
    Transform* t = target.transform();
    if (!t) return {};
    return start<float>(
        t->gameObject(), [t] { return t->localPosition().x; },
        [t](float v) {
            // Reads the position afresh at each step and replaces x alone, so a LocalMoveY or
            // other code can change the remaining axes at the same time. Keeping a copy from the
            // start would undo their changes.
            Vector3 p = t->localPosition();
            p.x = v;
            t->setLocalPosition(p);
        },
        x, duration);
}

TweenHandle Tween::LocalMoveY(TransformTarget target, float y, float duration) {
    Transform* t = target.transform();
    if (!t) return {};
    return start<float>(
        t->gameObject(), [t] { return t->localPosition().y; },
        [t](float v) {
            Vector3 p = t->localPosition();
            p.y = v;
            t->setLocalPosition(p);
        },
        y, duration);
}

TweenHandle Tween::AnchorPos(TransformTarget target, Vector2 anchoredPosition, float duration) {
    Transform* t = target.transform();
    if (!t) return {};
    return start<Vector2>(
        t->gameObject(), [t] { return t->anchoredPosition; }, [t](Vector2 v) { t->anchoredPosition = v; },
        anchoredPosition, duration);
}

TweenHandle Tween::AnchorPosY(TransformTarget target, float y, float duration) {
    Transform* t = target.transform();
    if (!t) return {};
    // Writes the one component in place, which leaves x free for another tween.
    return start<float>(
        t->gameObject(), [t] { return t->anchoredPosition.y; }, [t](float v) { t->anchoredPosition.y = v; },
        y, duration);
}

TweenHandle Tween::Scale(TransformTarget target, Vector3 localScale, float duration) {
    Transform* t = target.transform();
    if (!t) return {};
    return start<Vector3>(
        t->gameObject(), [t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, localScale,
        duration);
}

TweenHandle Tween::Scale(TransformTarget target, float uniformScale, float duration) {
    // Sets all three axes, z included; a null target is caught by the overload this calls.
    return Scale(target, Vector3{uniformScale, uniformScale, uniformScale}, duration);
}

TweenHandle Tween::Rotate(TransformTarget target, float degrees, float duration, RotateMode mode) {
    Transform* t = target.transform();
    if (!t) return {};
    detail::TweenPath path;
    path.kind = detail::TweenPath::Kind::Turn;
    path.rotateMode = mode;
    return start<float>(
        t->gameObject(), [t] { return t->rotationZ(); },
        [t](float world) {
            // The parent is looked up on each step, so one that turns or changes during the tween
            // is allowed for. With a world angle of 90 and a parent at 30, the local angle becomes
            // 60; with no parent it stays 90.
            auto* parent = t->parent();
            t->localRotationZ = world - (parent ? parent->rotationZ() : 0.0f);
        },
        degrees, duration, path);
}

namespace {
detail::TweenPath jumpPath(float power, int jumps) {
    detail::TweenPath path;
    path.kind = detail::TweenPath::Kind::Jump;
    path.jumpPower = power;
    // At least one hop is made: 0 or -3 jumps become 1.
    path.jumps = jumps < 1 ? 1 : jumps;
    return path;
}
}  // namespace

TweenHandle Tween::Jump(TransformTarget target, Vector3 worldPosition, float power, int jumps,
                        float duration) {
    Transform* t = target.transform();
    if (!t) return {};
    return start<Vector3>(
        t->gameObject(), [t] { return t->position(); }, [t](Vector3 v) { t->setPosition(v); }, worldPosition,
        duration, jumpPath(power, jumps));
}

TweenHandle Tween::LocalJump(TransformTarget target, Vector3 localPosition, float power, int jumps,
                             float duration) {
    Transform* t = target.transform();
    if (!t) return {};
    // Same arc as Jump but on local positions, so the hop rises along the parent's y axis and
    // tilts with a rotated parent.
    return start<Vector3>(
        t->gameObject(), [t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); },
        localPosition, duration, jumpPath(power, jumps));
}

TweenSequence Tween::Sequence() {
    auto core = std::make_shared<detail::SequenceCore>(defaultUnscaled());
    // The handle has to be made before the core is moved into the manager, since the move leaves
    // core null.
    TweenSequence s(core);
    // Registered while still empty, so items should be added before the manager first steps it:
    // SequenceCore refuses them once it has started.
    TweenManager::instance().add(std::move(core));
    return s;
}

int Tween::KillAll(const Object* target, bool complete) {
    return TweenManager::instance().killAll(target, complete);
}

void Tween::setDefaultUnscaled(bool unscaled) {
    // start and Sequence read this once per new core, so changing it leaves existing tweens in the
    // mode they were made with.
    TweenManager::instance().defaultUnscaled = unscaled;
}
bool Tween::defaultUnscaled() {
    return TweenManager::instance().defaultUnscaled;
}
void Tween::setTimeScale(float scale) {
    TweenManager::instance().timeScale = scale;
}
float Tween::timeScale() {
    return TweenManager::instance().timeScale;
}

}  // namespace engine
