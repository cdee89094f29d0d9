/*
 * Runs endless tweens on a canvas object, one or more for each entry of anims. OnEnable starts
 * animate, whose wait lets Start record startLocalPosition first; play then builds each entry's
 * tween in list order. Presets that move the object return to that position through reset, so
 * enabling it again does not shift it.
 */
#include "game/ui/Anim.h"

#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace {
constexpr float kTurn = -719.9f;  // two turns less a hair, so a looped spin never jumps
constexpr float kJumpPower = 2;

// The object's three angles: about x and y kept for 3D turns, about z its rotation.
engine::TweenHandle turn(engine::GameObject* go, engine::Vector3 to, float duration) {
    engine::Transform* t = &go->transform();
    return engine::Tween::ToAngles(
        go, [t] { return engine::Vector3{t->localRotationX, t->localRotationY, t->localRotationZ}; },
        [t](engine::Vector3 v) {
            t->localRotationX = v.x;
            t->localRotationY = v.y;
            t->localRotationZ = v.z;
        },
        to, duration, engine::RotateMode::Fast);
}
}  // namespace

void Anim::Start() {
    // Only the first call records the position, so a later one cannot pick up a place the object
    // was tweened to.
    if (started_) return;
    started_ = true;
    startLocalPosition = transform().localPosition();
}

void Anim::OnEnable() { StartCoroutine(animate()); }

engine::Routine Anim::animate() {
    co_await engine::WaitForSecondsRealtime(0);
    for (const AnimSettings& settings : anims) play(settings);
}

void Anim::reset(bool complete) {
    engine::Tween::KillAll(gameObject(), complete);
    transform().setLocalPosition(startLocalPosition);
}

void Anim::play(const AnimSettings& s) {
    using engine::LoopType;
    using engine::Tween;
    engine::GameObject* go = gameObject();
    engine::Transform& t = transform();
    const float d = duration;
    const engine::Vector3 start = startLocalPosition;
    engine::TweenHandle h;
    LoopType loop = LoopType::Restart;
    switch (s.animType) {
        case AnimType::Size:
            h = Tween::Scale(go, s.endValue, d);
            break;
        case AnimType::Alpha:
            // Without an image only this entry is skipped; animate goes on with the next.
            if (!image) return;
            h = Tween::Fade(image.get(), s.endValue, d);
            break;
        case AnimType::Rotate:
            // kTurn spans two turns, so the doubled time makes duration the time of one.
            h = turn(go, {0, kTurn, 0}, 2 * d);
            break;
        case AnimType::UpDown:
            // Ends the tweens on the object, including those begun by earlier entries of anims, so
            // the order of the list matters.
            reset(true);
            h = Tween::LocalMoveY(go, start.y + s.endValue, d);
            loop = LoopType::Yoyo;
            break;
        case AnimType::ToRight:
            reset(true);
            h = Tween::LocalMoveX(go, start.x + s.endValue, d);
            break;
        case AnimType::RotateZ:
            h = turn(go, {t.localRotationX, t.localRotationY, kTurn}, 2 * d);
            break;
        case AnimType::LeftRight:
            reset(true);
            h = Tween::LocalMoveX(go, start.x + s.endValue, d);
            loop = LoopType::Yoyo;
            break;
        case AnimType::ToDown:
            reset(true);
            h = Tween::LocalMoveY(go, start.y + s.endValue, d);
            break;
        case AnimType::Fill:
            if (!image) return;
            // Earlier tweens on the image are finished before the fill is set to 0, so they do not
            // write over it.
            Tween::CompleteAll(image.get());
            image->setFillAmount(0);
            h = Tween::Fill(image.get(), s.endValue, d);
            break;
        case AnimType::Shake:
            // Starts at one end of the swing: with endValue 10 the angle goes from -10 to 10 and
            // Yoyo brings it back.
            t.localRotationZ = -s.endValue;
            h = turn(go, {t.localRotationX, t.localRotationY, s.endValue}, d);
            loop = LoopType::Yoyo;
            break;
        case AnimType::Jump:
            reset(false);
            h = Tween::LocalJump(go, {start.x, start.y + s.endValue, start.z}, kJumpPower, 1, d);
            loop = LoopType::Yoyo;
            // it lands squashed and stands up
            t.localScale = {1, 0.8f, 1};
            // This second tween needs its own ease, delay and loops, because the line after the
            // switch reaches only h.
            Tween::Scale(go, engine::Vector3{1, 1, 1}, d)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(startDelay)
                .SetLoops(-1, LoopType::Yoyo);
            break;
    }
    h.SetEase(s.animEase).SetDelay(startDelay).SetLoops(-1, loop);
}
