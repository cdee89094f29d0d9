#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A moment as ticks of 100 ns since 0001-01-01 00:00, with the runtime's calendar arithmetic.
//
// The runtime throws when a value would leave 0001-01-01 .. 9999-12-31 23:59:59.9999999; we never
// throw across a frame, so such results are clamped to MinValue/MaxValue (keeping the kind), and
// out-of-range constructor fields are clamped into their ranges (month 13 is December, Feb 30 is
// the last day of February). Comparisons look at the ticks only, as the runtime does.
class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static const DateTime MinValue;
    static const DateTime MaxValue;

    static bool IsLeapYear(int year);             // false outside 1..9999
    static int DaysInMonth(int year, int month);  // 0 outside 1..9999 / 1..12
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    // Whole seconds since 1970-01-01 00:00, read from the ticks as they are (no zone shift);
    // ToUnixSeconds rounds down, so a moment before 1970 with a fraction goes to the earlier second.
    static DateTime FromUnixSeconds(std::int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);
    std::int64_t ToUnixSeconds() const;

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    ::engine::DayOfWeek DayOfWeek() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    DateTime Date() const;  // 00:00 of the same day, same kind
    TimeSpan TimeOfDay() const;

    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(std::int64_t value) const;
    // Like the runtime, the double adders round to whole milliseconds (halves away from zero).
    // NaN leaves the date unchanged.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is cut to the length of the target month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // The zone offset is the caller's (the device clock knows it); Utc stays as it is in
    // ToUniversalTime, Local stays in ToLocalTime, anything else is shifted and relabelled.
    DateTime ToUniversalTime(int offsetSeconds) const;
    DateTime ToLocalTime(int offsetSeconds) const;

    // The save form "yyyy-MM-dd HH:mm:ss": whole seconds, the fraction is dropped.
    std::string ToString() const;
    // Custom date formats: y.., M, MM, d, dd, H, HH, h, hh, m, mm, s, ss, f..fffffff, t, tt,
    // ':' '/' (invariant separators), 'quoted' and "quoted" literals, \x, %x; and the standard
    // one-letter forms d, g, G, s, t, T, u of the invariant culture. Month and day names, zones
    // and other forms are not supported: TryFormat returns false, ToString(format) gives "".
    // An empty format gives ToString().
    bool TryFormat(std::string_view format, std::string& out) const;
    std::string ToString(std::string_view format) const;

    // Lenient reading of what saves hold, with leading/trailing blanks allowed:
    //   yyyy-MM-dd[( |T)HH:mm[:ss[.fffffff]]][Z], yyyy/MM/dd[ HH:mm[:ss]],
    //   M/d/yyyy[ h:mm[:ss][ AM|PM]] (the general form of the invariant culture and of older saves).
    // One-digit month, day, hour, minute and second are accepted. A trailing "Z" gives a Utc kind,
    // anything else Unspecified; fraction digits beyond the seventh are dropped. Garbage and
    // impossible dates give false and MinValue.
    static bool TryParse(std::string_view text, DateTime& result);
    // Reading in one custom format (the specifiers of TryFormat, numeric ones only), exactly:
    // no extra blanks. Date parts the format lacks default to 0001-01-01.
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result);

    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Add(-b); }
    DateTime& operator+=(TimeSpan b) { return *this = Add(b); }
    DateTime& operator-=(TimeSpan b) { return *this = Add(-b); }

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a.ticks_ <=> b.ticks_;
    }

private:
    static constexpr DateTime fromRaw(std::int64_t ticks, DateTimeKind kind) {
        DateTime d;
        d.ticks_ = ticks;
        d.kind_ = kind;
        return d;
    }
    DateTime addMonths(std::int64_t months) const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue =
    DateTime::fromRaw(DateTime::MinTicks, DateTimeKind::Unspecified);
inline constexpr DateTime DateTime::MaxValue =
    DateTime::fromRaw(DateTime::MaxTicks, DateTimeKind::Unspecified);

}  // namespace engine
