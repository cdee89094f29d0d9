/*
 * Stamps come from subtracting 1970-01-01 from a DateTime. The day start drops the time of day,
 * and the week start steps back from it by whole days, using ReturnWeeks to count from Monday.
 * GetTimeStampMs alone reads the UTC clock; the other stamps use local time or the DateTime passed
 * in. The last two methods turn a number of seconds into display text.
 */
#include "game/core/TimeUtils.h"

#include <cmath>
#include <limits>

#include "engine/device/Clocks.h"
#include "engine/time/TimeSpan.h"

namespace {
const engine::DateTime kEpoch(1970, 1, 1);
constexpr std::int64_t kDaySeconds = 86400;

std::int64_t wholeSecondsSinceEpoch(engine::DateTime t) {
    return (t - kEpoch).Ticks() / engine::TimeSpan::TicksPerSecond;
}
}  // namespace

std::int64_t TimeUtils::GetTimeStamp() {
    // nearbyint rounds halves to even in the default rounding mode, as the runtime's conversion does
    return static_cast<std::int64_t>(std::nearbyint((engine::Clocks::Now() - kEpoch).TotalSeconds()));
}

int TimeUtils::GetTimeStampInt() {
    // Checked while still 64-bit, as narrowing first would lose the overflow.
    std::int64_t stamp = GetTimeStamp();
    if (stamp > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (stamp < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(stamp);
}

std::int64_t TimeUtils::GetTimeStampDayStart(engine::DateTime t) { return wholeSecondsSinceEpoch(t.Date()); }

int TimeUtils::ReturnWeeks(engine::DateTime t) {
    int day = static_cast<int>(t.DayOfWeek());
    return day == 0 ? 7 : day;
}

std::int64_t TimeUtils::GetTimeStampWeekStart(engine::DateTime t) {
    // A Wednesday is day 3, so 2 * 86400 = 172800 seconds come off its midnight; a Monday takes
    // off none.
    return GetTimeStampDayStart(t) - (ReturnWeeks(t) - 1) * kDaySeconds;
}

std::int64_t TimeUtils::GetTimeStampWeekStart(int timeStamp) {
    return GetTimeStampWeekStart(kEpoch.AddSeconds(timeStamp));
}

double TimeUtils::GetTimeStampMs() {
    // The integer division drops anything below a millisecond: 12345678 ticks become 1234 ms, then
    // 1.234.
    auto ms = (engine::Clocks::UtcNow() - engine::DateTime(1970, 1, 1, engine::DateTimeKind::Utc)).Ticks() /
              engine::TimeSpan::TicksPerMillisecond;
    return static_cast<double>(ms) * 0.001;
}

std::string TimeUtils::getTimeString1(int timeInt) {
    if (timeInt <= 0) return "00:00:00";
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "01:02:05".
    return prefixInteger(timeInt / 3600, 2) + ":" + prefixInteger(timeInt / 60 % 60, 2) + ":" +
           prefixInteger(timeInt % 60, 2);
}

std::string TimeUtils::prefixInteger(int num, int length) {
    std::string text = "0" + std::to_string(num);
    // a length beyond the text keeps all of it; none keeps nothing
    if (length <= 0) return "";
    if (static_cast<std::size_t>(length) >= text.size()) return text;
    // For length 2, 5 becomes "05" and 12 becomes "012", cut to "12".
    return text.substr(text.size() - static_cast<std::size_t>(length));
}
