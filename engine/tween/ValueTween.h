#pragma once
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// How a rotation reaches its end angles.
enum class RotateMode {
    // Whole turns are dropped from the way to go, so it turns less than 360 degrees, in the direction
    // of the end angle: a spin to -719.9 from 0 is one seamless turn when looped.
    Fast,
    // The angles move literally from start to end, several turns if so.
    FastBeyond360,
};

namespace detail {

// The arithmetic a tween needs on each kind of value.
inline float addValue(float a, float b) {
    return a + b;
}
inline Vector2 addValue(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector3 addValue(Vector3 a, Vector3 b) {
    return a + b;
}
inline Color addValue(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float subValue(float a, float b) {
    return a - b;
}
inline Vector2 subValue(Vector2 a, Vector2 b) {
    return a - b;
}
inline Vector3 subValue(Vector3 a, Vector3 b) {
    return a - b;
}
inline Color subValue(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float scaleValue(float a, float s) {
    return a * s;
}
inline Vector2 scaleValue(Vector2 a, float s) {
    return a * s;
}
inline Vector3 scaleValue(Vector3 a, float s) {
    return a * s;
}
inline Color scaleValue(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
inline float dropTurns(float degrees) {
    return std::fmod(degrees, 360.0f);
}
inline Vector3 dropTurns(Vector3 v) {
    return {dropTurns(v.x), dropTurns(v.y), dropTurns(v.z)};
}

// The path a value takes from its start to its end.
struct TweenPath {
    enum class Kind { Straight, Turn, Jump };
    Kind kind = Kind::Straight;
    RotateMode rotateMode = RotateMode::Fast;
    float jumpPower = 0;
    int jumps = 1;
};

// A tween of one value read and written through a getter and a setter. The start value is read when
// the tween starts (after its delay), so tweens queued one after another chain naturally.
template <class T, class Get, class Set>
class ValueTween final : public TweenCore {
public:
    ValueTween(const Object* target, Get get, Set set, T end, double duration, Ease ease, bool unscaled,
               TweenPath path = {})
        : TweenCore(target, duration, ease, unscaled),
          get_(std::move(get)),
          set_(std::move(set)),
          end_(end),
          path_(path) {}

protected:
    void begin() override {
        start_ = get_();
        change_ = subValue(end_, start_);
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vector3>)
            if (path_.kind == TweenPath::Kind::Turn && path_.rotateMode == RotateMode::Fast)
                change_ = dropTurns(change_);
    }

    void render(std::int64_t, double progress) override {
        float e = Easing::Evaluate(ease, static_cast<float>(progress));
        T v;
        if (e == 0)
            v = start_;
        else if (e == 1 && path_.kind != TweenPath::Kind::Turn)
            v = end_;  // exactly, not start + (end - start)
        else
            v = addValue(start_, scaleValue(change_, e));
        if constexpr (std::is_same_v<T, Vector3>)
            if (path_.kind == TweenPath::Kind::Jump) v.y += hop(e);
        set_(v);
    }

private:
    // Height above the straight line: one parabola per jump, zero where each jump lands.
    float hop(float e) const {
        int n = path_.jumps < 1 ? 1 : path_.jumps;
        float f = e * n;
        f -= std::floor(f);
        return path_.jumpPower * 4 * f * (1 - f);
    }

    Get get_;
    Set set_;
    T end_;
    T start_{};
    T change_{};
    TweenPath path_;
};

}  // namespace detail
}  // namespace engine
