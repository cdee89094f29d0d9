/*
 * Maps a raw progress between 0 and 1 to an eased one by choosing a formula for the given curve.
 * Evaluate settles both ends and NaN itself, then passes what lies strictly between them to
 * evaluate, which works in double. The power curves share ipow and the bounce curves share
 * outBounce, where one direction is the other flipped in time and value. No state is kept, so a
 * result depends only on the two arguments.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::Easing {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;  // about 10 % overshoot
// InOutBack halves the value of each half curve, which would halve the overshoot too. The larger
// factor, about 2.595, brings it back to roughly 10 %.
constexpr double kBackInOut = kBack * 1.525;
// Scales 10 * t inside the sine, so one full swing takes 3 units of that, or 0.3 of the tween.
constexpr double kElasticPeriod = 2 * kPi / 3;
constexpr double kElasticInOutPeriod = 2 * kPi / 4.5;

// Small whole powers by multiplying: std::pow costs more than the rest of a tween's step.
double ipow(double t, int n) {
    // Starting from t leaves n - 1 multiplications: n = 4 loops three times.
    double r = t;
    while (--n > 0) r *= t;
    return r;
}
double inPow(double t, int n) {
    return ipow(t, n);
}
double outPow(double t, int n) {
    return 1 - ipow(1 - t, n);
}
double inOutPow(double t, int n) {
    // Both halves give 0.5 at the middle. For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives
    // 0.875.
    return t < 0.5 ? ipow(2 * t, n) / 2 : 1 - ipow(-2 * t + 2, n) / 2;
}

double outBounce(double t) {
    // n is d squared, so the first arc reaches exactly 1 at 1 / d. Each later arc is the same
    // parabola, centred on its own span and lifted to meet its neighbour at 1; changing one
    // constant alone makes the curve jump.
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double evaluate(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return inPow(t, 2);
        case Ease::OutQuad:
            return outPow(t, 2);
        case Ease::InOutQuad:
            return inOutPow(t, 2);
        case Ease::InCubic:
            return inPow(t, 3);
        case Ease::OutCubic:
            return outPow(t, 3);
        case Ease::InOutCubic:
            return inOutPow(t, 3);
        case Ease::InQuart:
            return inPow(t, 4);
        case Ease::OutQuart:
            return outPow(t, 4);
        case Ease::InOutQuart:
            return inOutPow(t, 4);
        case Ease::InQuint:
            return inPow(t, 5);
        case Ease::OutQuint:
            return outPow(t, 5);
        case Ease::InOutQuint:
            return inOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc:
            // The root needs t within [0, 1], which Evaluate ensures.
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InElastic:
            return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * kElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * kElasticPeriod) + 1;
        case Ease::InOutElastic:
            return t < 0.5
                       ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * kElasticInOutPeriod)) / 2
                       : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * kElasticInOutPeriod) / 2 +
                             1;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            double u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr double c = kBackInOut;
            return t < 0.5 ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                           : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
        }
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}
}  // namespace

// The ends are returned here because some formulas miss them: InExpo would start at 2^-10, about
// 0.001, and OutElastic would finish near 1.0005.
float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // NaN too
    if (t >= 1) return 1;
    return static_cast<float>(evaluate(ease, t));
}

}  // namespace engine::Easing
