/*
 * Builds, converts, adds and prints lengths of time held as one signed 64-bit tick count. The
 * integer constructors and the compound operators do exact integer arithmetic and clamp on
 * overflow, while the double factories all go through interval(), which rounds to milliseconds
 * before scaling to ticks. The totals go the other way, from ticks to double, and can lose low
 * digits for very long spans.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t saturatingMul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // An overflowing product has no zero factor, so the two signs alone tell which end was passed.
    if (__builtin_mul_overflow(a, b, &r)) return ((a < 0) != (b < 0)) ? kMin : kMax;
    return r;
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // A sum overflows only when both operands have the same sign, so checking b is enough.
    if (__builtin_add_overflow(a, b, &r)) return b < 0 ? kMin : kMax;
    return r;
}

// value * millisecondsPerUnit, rounded to whole milliseconds with halves away from zero.
TimeSpan interval(double value, double millisecondsPerUnit) {
    if (std::isnan(value)) return TimeSpan::Zero;
    // The cast below truncates toward zero, so the half must carry the value's sign: -2.5 ms
    // becomes -3.0 and then -3.
    const double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double maxMillis = static_cast<double>(kMax / TimeSpan::TicksPerMillisecond);
    constexpr double minMillis = static_cast<double>(kMin / TimeSpan::TicksPerMillisecond);
    // These checks must come before the cast, which is undefined for a double outside the
    // integer's range; they catch infinities too.
    if (millis > maxMillis) return TimeSpan::MaxValue;
    if (millis < minMillis) return TimeSpan::MinValue;
    return TimeSpan(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(
          saturatingMul(std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds, TicksPerSecond)) {}

// Even extreme int arguments fit in 64 bits as milliseconds, so only the final scaling to ticks
// can overflow. Parts may differ in sign: 1 hour and -30 minutes make 30 minutes.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(saturatingMul(
          (std::int64_t{days} * 86400 + std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds) *
                  1000 +
              milliseconds,
          TicksPerMillisecond)) {}

TimeSpan TimeSpan::FromDays(double value) {
    return interval(value, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
    return interval(value, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return interval(value, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return interval(value, 1'000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return interval(value, 1.0);
}

// Multiplying by the reciprocal, not dividing, keeps the last bit the same as the runtime's.
double TimeSpan::TotalDays() const {
    return static_cast<double>(ticks_) * (1.0 / TicksPerDay);
}
double TimeSpan::TotalHours() const {
    return static_cast<double>(ticks_) * (1.0 / TicksPerHour);
}
double TimeSpan::TotalMinutes() const {
    return static_cast<double>(ticks_) * (1.0 / TicksPerMinute);
}
double TimeSpan::TotalSeconds() const {
    return static_cast<double>(ticks_) * (1.0 / TicksPerSecond);
}

// MaxValue would come to about 922337203685477.58 ms; it is capped at 922337203685477, the bound
// interval() accepts.
double TimeSpan::TotalMilliseconds() const {
    const double ms = static_cast<double>(ticks_) * (1.0 / TicksPerMillisecond);
    constexpr double maxMillis = static_cast<double>(kMax / TicksPerMillisecond);
    constexpr double minMillis = static_cast<double>(kMin / TicksPerMillisecond);
    if (ms > maxMillis) return maxMillis;
    if (ms < minMillis) return minMillis;
    return ms;
}

TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? -*this : *this;
}

std::string TimeSpan::ToString() const {
    // Split before taking the sign away so that MinValue needs no wider integer.
    std::int64_t days = ticks_ / TicksPerDay;
    std::int64_t time = ticks_ % TicksPerDay;
    std::string out;
    // The sign is written here because days may be zero: -1.5 hours gives "-01:30:00".
    if (ticks_ < 0) {
        out += '-';
        days = -days;
        time = -time;
    }
    char buf[64];
    if (days != 0) {
        std::snprintf(buf, sizeof buf, "%lld.", static_cast<long long>(days));
        out += buf;
    }
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(time / TicksPerHour),
                  static_cast<int>(time / TicksPerMinute % 60), static_cast<int>(time / TicksPerSecond % 60));
    out += buf;
    if (const std::int64_t fraction = time % TicksPerSecond; fraction != 0) {
        // Padded to seven digits because a second has 10,000,000 ticks: half a second prints
        // ".5000000".
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(fraction));
        out += buf;
    }
    return out;
}

TimeSpan TimeSpan::operator-() const {
    // The minimum has no positive counterpart, so negating it gives a result one tick short.
    return TimeSpan(ticks_ == kMin ? kMax : -ticks_);
}

TimeSpan& TimeSpan::operator+=(TimeSpan other) {
    ticks_ = saturatingAdd(ticks_, other.ticks_);
    return *this;
}

TimeSpan& TimeSpan::operator-=(TimeSpan other) {
    std::int64_t r = 0;
    // Subtracts directly because adding -other would be one tick off for MinValue: -1 tick minus
    // MinValue is exactly MaxValue.
    if (__builtin_sub_overflow(ticks_, other.ticks_, &r)) r = other.ticks_ < 0 ? kMax : kMin;
    ticks_ = r;
    return *this;
}

}  // namespace engine
