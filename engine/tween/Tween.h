#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTarget.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace detail {
template <class W>
concept HasAlphaField = requires(W& w) {
    { w.alpha } -> std::convertible_to<float>;
    w.alpha = 1.0f;
};
template <class W>
concept HasAlphaAccessors = requires(W& w, float v) {
    { w.alpha() } -> std::convertible_to<float>;
    w.setAlpha(v);
};
template <class W>
concept HasColorField = requires(W& w) {
    { w.color } -> std::convertible_to<Color>;
    w.color = Color{};
};
template <class W>
concept HasColorAccessors = requires(W& w, Color c) {
    { w.color() } -> std::convertible_to<Color>;
    w.setColor(c);
};
template <class W>
concept HasFillField = requires(W& w) {
    { w.fillAmount } -> std::convertible_to<float>;
    w.fillAmount = 1.0f;
};
template <class W>
concept HasFillAccessors = requires(W& w, float v) {
    { w.fillAmount() } -> std::convertible_to<float>;
    w.setFillAmount(v);
};
}  // namespace detail

// Value tweens. Each call starts a tween at once (it first moves in this frame's tween step) and
// returns its handle for the ease, delay, loops, time mode and completion callback. A tween is tied
// to a target object: when that object is destroyed the tween stops without its callback, and
// KillAll/CompleteAll end the tweens of one target. Durations are seconds; the ease is
// kDefaultEase unless set.
class Tween {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    // Any value reached through a getter and a setter. target keeps the tween alive (and names it
    // for KillAll); the getter and setter may only touch what lives as long as target. A null target
    // makes a tween that lives until it ends or is killed through its handle.
    static TweenHandle To(const Object* target, std::function<float()> get, std::function<void(float)> set,
                          float end, float duration);
    static TweenHandle To(const Object* target, std::function<Vector2()> get,
                          std::function<void(Vector2)> set, Vector2 end, float duration);
    static TweenHandle To(const Object* target, std::function<Vector3()> get,
                          std::function<void(Vector3)> set, Vector3 end, float duration);
    static TweenHandle To(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
                          Color end, float duration);
    // Euler angles in degrees (a 3D camera, say), turning as the mode says.
    static TweenHandle ToAngles(const Object* target, std::function<Vector3()> get,
                                std::function<void(Vector3)> set, Vector3 endDegrees, float duration,
                                RotateMode mode = RotateMode::Fast);

    // Transforms. A null game object or transform gives a handle that does nothing.
    static TweenHandle Move(TransformTarget t, Vector3 worldPosition, float duration);
    static TweenHandle LocalMove(TransformTarget t, Vector3 localPosition, float duration);
    static TweenHandle LocalMoveX(TransformTarget t, float x, float duration);
    static TweenHandle LocalMoveY(TransformTarget t, float y, float duration);
    static TweenHandle AnchorPos(TransformTarget t, Vector2 anchoredPosition, float duration);
    static TweenHandle AnchorPosY(TransformTarget t, float y, float duration);
    static TweenHandle Scale(TransformTarget t, Vector3 localScale, float duration);
    static TweenHandle Scale(TransformTarget t, float uniformScale, float duration);
    // The world rotation about z, in degrees.
    static TweenHandle Rotate(TransformTarget t, float degrees, float duration,
                              RotateMode mode = RotateMode::Fast);
    // Arcs to the end point in `jumps` hops of `power` height (up is +y), landing exactly there.
    static TweenHandle Jump(TransformTarget t, Vector3 worldPosition, float power, int jumps, float duration);
    static TweenHandle LocalJump(TransformTarget t, Vector3 localPosition, float power, int jumps,
                                 float duration);

    // Widgets (a canvas image, text or group), by their accessors: Fade tweens `alpha` when the widget
    // has one (a field, or alpha()/setAlpha), else the alpha of its `color` (a field, or
    // color()/setColor). The widget itself is the target. A null widget gives a handle that does nothing.
    template <class W>
    static TweenHandle Fade(W* widget, float alpha, float duration);
    // `fillAmount` (a field, or fillAmount()/setFillAmount).
    template <class W>
    static TweenHandle Fill(W* widget, float amount, float duration);
    // `color` (a field, or color()/setColor).
    template <class W>
    static TweenHandle ColorTo(W* widget, Color color, float duration);

    // An empty sequence to put tweens and callbacks in; it starts running at once, like a tween.
    static TweenSequence Sequence();

    // End the tweens whose target is this object (a game object and its transform are the same
    // target); complete jumps each to its end and runs its callback. They return how many ended.
    static int KillAll(const Object* target, bool complete = false);
    static int KillAll(const Transform& t, bool complete = false) {
        return KillAll(t.gameObject(), complete);
    }
    static int KillAll(const Transform* t, bool complete = false) {
        return t ? KillAll(t->gameObject(), complete) : 0;
    }
    static int CompleteAll(const Object* target) { return KillAll(target, true); }
    static int CompleteAll(const Transform& t) { return KillAll(t, true); }
    static int CompleteAll(const Transform* t) { return KillAll(t, true); }

    // Whether tweens made from now on ignore Time.timeScale (SetUpdate still chooses per tween).
    static void setDefaultUnscaled(bool unscaled);
    static bool defaultUnscaled();
    // A speed factor on every tween, scaled or not; 1 by default.
    static void setTimeScale(float scale);
    static float timeScale();

private:
    template <class T, class Get, class Set>
    static TweenHandle start(const Object* target, Get get, Set set, T end, float duration,
                             detail::TweenPath path = {});
};

template <class T, class Get, class Set>
TweenHandle Tween::start(const Object* target, Get get, Set set, T end, float duration,
                         detail::TweenPath path) {
    auto core = std::make_shared<detail::ValueTween<T, Get, Set>>(
        target, std::move(get), std::move(set), end, duration, kDefaultEase, defaultUnscaled(), path);
    TweenHandle h(core);
    TweenManager::instance().add(std::move(core));
    return h;
}

template <class W>
TweenHandle Tween::Fade(W* widget, float alpha, float duration) {
    static_assert(std::is_base_of_v<Object, W>, "a faded widget must be an engine object");
    if (!widget) return {};
    if constexpr (detail::HasAlphaField<W>)
        return start<float>(
            widget, [widget] { return static_cast<float>(widget->alpha); },
            [widget](float v) { widget->alpha = v; }, alpha, duration);
    else if constexpr (detail::HasAlphaAccessors<W>)
        return start<float>(
            widget, [widget] { return static_cast<float>(widget->alpha()); },
            [widget](float v) { widget->setAlpha(v); }, alpha, duration);
    else if constexpr (detail::HasColorField<W>)
        return start<float>(
            widget, [widget] { return static_cast<Color>(widget->color).a; },
            [widget](float v) { widget->color.a = v; }, alpha, duration);
    else if constexpr (detail::HasColorAccessors<W>)
        return start<float>(
            widget, [widget] { return static_cast<Color>(widget->color()).a; },
            [widget](float v) {
                Color c = widget->color();
                c.a = v;
                widget->setColor(c);
            },
            alpha, duration);
    else
        static_assert(detail::HasAlphaField<W>, "Fade needs alpha or color on the widget");
}

template <class W>
TweenHandle Tween::Fill(W* widget, float amount, float duration) {
    static_assert(std::is_base_of_v<Object, W>, "a filled widget must be an engine object");
    if (!widget) return {};
    if constexpr (detail::HasFillField<W>)
        return start<float>(
            widget, [widget] { return static_cast<float>(widget->fillAmount); },
            [widget](float v) { widget->fillAmount = v; }, amount, duration);
    else if constexpr (detail::HasFillAccessors<W>)
        return start<float>(
            widget, [widget] { return static_cast<float>(widget->fillAmount()); },
            [widget](float v) { widget->setFillAmount(v); }, amount, duration);
    else
        static_assert(detail::HasFillField<W>, "Fill needs fillAmount on the widget");
}

template <class W>
TweenHandle Tween::ColorTo(W* widget, Color color, float duration) {
    static_assert(std::is_base_of_v<Object, W>, "a tinted widget must be an engine object");
    if (!widget) return {};
    if constexpr (detail::HasColorField<W>)
        return start<Color>(
            widget, [widget] { return static_cast<Color>(widget->color); },
            [widget](Color c) { widget->color = c; }, color, duration);
    else if constexpr (detail::HasColorAccessors<W>)
        return start<Color>(
            widget, [widget] { return static_cast<Color>(widget->color()); },
            [widget](Color c) { widget->setColor(c); }, color, duration);
    else
        static_assert(detail::HasColorField<W>, "ColorTo needs color on the widget");
}

}  // namespace engine
