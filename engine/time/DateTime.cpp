/*
 * Implements a date-time held as a count of ticks since 0001-01-01 together with a kind. Calendar
 * fields are worked out from the ticks on demand by civilFromTicks, and daysFromCivil goes the
 * other way. Constructors and arithmetic keep the ticks between MinTicks and MaxTicks by clamping,
 * while the parsers refuse fields out of range. TryFormat and TryParseExact share walkFormat,
 * which splits a format into fields and literals and hands them to callbacks; TryParse knows a few
 * fixed shapes instead and reads them through the same Reader.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Days of the year before each month. The thirteenth entry lets December's length be found by
// subtraction and ends the month search in civilFromTicks.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// The whole range in milliseconds; a shift this large in either direction reaches a limit from any
// date.
constexpr std::int64_t kMaxMillis = (DateTime::MaxTicks + 1) / TimeSpan::TicksPerMillisecond;

bool leap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days from 0001-01-01 to the given valid date.
std::int64_t daysFromCivil(int year, int month, int day) {
    const int* days = leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    const std::int64_t y = year - 1;
    // The divisions count the leap days of the finished years. For 2024-03-01, y is 2023: 738395 +
    // 505 - 20 + 5 + 60 gives day 738945.
    return y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
}

struct Civil {
    // All count from 1, as people write them.
    int year, month, day, dayOfYear;
};

// The inverse of daysFromCivil through the 400-, 100-, 4- and 1-year cycles of the calendar.
Civil civilFromTicks(std::int64_t ticks) {
    int n = static_cast<int>(ticks / TimeSpan::TicksPerDay);
    const int y400 = n / 146097;
    n -= y400 * 146097;
    int y100 = n / 36524;
    // The last day of a 400-year cycle divides to 4, as the fourth century is a day longer; it
    // still belongs to century 3.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    const int y4 = n / 1461;
    n -= y4 * 1461;
    int y1 = n / 365;
    // The same for the last day of a leap year: day 1460 of four years divides to 4 but lies in
    // year 3.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    Civil c{};
    c.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    c.dayOfYear = n + 1;
    // The fourth year of a group is leap, except in the last group of a century, where only the
    // fourth century has one.
    const bool isLeap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = isLeap ? kDaysToMonth366 : kDaysToMonth365;
    // No month is longer than 31 days, so n / 32 never guesses too late a month and the search
    // only goes up. Day 60 of a leap year starts at month 2 and moves to 3, giving March 1.
    int m = (n >> 5) + 1;
    while (n >= days[m]) ++m;
    c.month = m;
    c.day = n - days[m - 1] + 1;
    return c;
}

std::int64_t clampTicks(std::int64_t ticks) {
    return std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks);
}

std::int64_t ticksFromFields(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // Year and month must be clamped first: DaysInMonth gives 0 outside their ranges, and a clamp
    // needs its upper bound no lower than the lower. February 31 of 2023 becomes February 28.
    day = std::clamp(day, 1, DateTime::DaysInMonth(year, month));
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
    second = std::clamp(second, 0, 59);
    millisecond = std::clamp(millisecond, 0, 999);
    const std::int64_t seconds = std::int64_t{hour} * 3600 + minute * 60 + second;
    return daysFromCivil(year, month, day) * TimeSpan::TicksPerDay + seconds * TimeSpan::TicksPerSecond +
           std::int64_t{millisecond} * TimeSpan::TicksPerMillisecond;
}

// The parsers call this before ticksFromFields, which would otherwise quietly clamp a date such as
// February 30 to a real one. Hour 24 and second 60 are refused.
bool validFields(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

// `width` is a minimum: a longer value keeps all its digits, so 2024 at width 3 is still "2024".
void appendPadded(std::string& out, std::int64_t value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(value));
    out += buf;
}

int repeatCount(std::string_view s, std::size_t i) {
    std::size_t j = i;
    while (j < s.size() && s[j] == s[i]) ++j;
    return static_cast<int>(j - i);
}

// The invariant culture's standard one-letter date forms, as custom formats.
std::string_view standardPattern(char c) {
    switch (c) {
        case 'd':
            return "MM/dd/yyyy";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        // An empty pattern tells walkFormat that the letter has no standard form here.
        default:
            return {};
    }
}

// Reads a quoted literal starting at format[i] (the quote); a backslash inside escapes the next char.
bool readQuoted(std::string_view format, std::size_t& i, std::string& literal) {
    // On success i ends just past the closing quote, where the walk goes on. A quote that never
    // closes makes the format malformed.
    const char quote = format[i++];
    while (i < format.size()) {
        char c = format[i++];
        if (c == quote) return true;
        if (c == '\\') {
            if (i >= format.size()) return false;
            c = format[i++];
        }
        literal += c;
    }
    return false;
}

// The format walk shared by writing and reading: each step is a field token (letter, count) or a
// literal text. Returns false on a malformed or unsupported format.
template <class OnToken, class OnLiteral>
bool walkFormat(std::string_view format, OnToken onToken, OnLiteral onLiteral) {
    // A single character is always looked up as a standard form, so "d" is a whole date and "y"
    // alone is refused.
    if (format.size() == 1) {
        const std::string_view pattern = standardPattern(format[0]);
        if (pattern.empty()) return false;
        format = pattern;
    }
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        switch (c) {
            case 'y':
            case 'M':
            case 'd':
            case 'H':
            case 'h':
            case 'm':
            case 's':
            case 'f':
            case 't': {
                // A run of one letter is a single field, so "yyyy" arrives as 'y' with count 4.
                const int count = repeatCount(format, i);
                i += count;
                if (!onToken(c, count)) return false;
                break;
            }
            case 'z':
            case 'K':
            case 'g':
            case 'F':
                // These letters are refused instead of being copied as text, so a format that uses
                // them fails visibly.
                return false;
            case '\'':
            case '"': {
                std::string literal;
                if (!readQuoted(format, i, literal)) return false;
                if (!onLiteral(std::string_view(literal))) return false;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) return false;
                // The escaped character goes out as text, even when it is a field letter.
                if (!onLiteral(format.substr(i + 1, 1))) return false;
                i += 2;
                break;
            case '%': {
                // "%d" is the one-letter custom specifier, not the standard form.
                if (i + 1 >= format.size()) return false;
                const char next = format[i + 1];
                // Only letters handled as fields above may follow; keep the two lists alike.
                if (std::string_view("yMdHhmsft").find(next) == std::string_view::npos) return false;
                if (!onToken(next, 1)) return false;
                // Exactly one letter is consumed, so "%dd" is two fields of one letter each.
                i += 2;
                break;
            }
            default:
                // Separators such as "/" and ":" are plain text and don't depend on any culture.
                if (!onLiteral(format.substr(i, 1))) return false;
                ++i;
                break;
        }
    }
    return true;
}

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A cursor over text being read.
struct Reader {
    std::string_view s;
    std::size_t i = 0;

    bool atEnd() const { return i >= s.size(); }
    // The '\0' at the end is neither blank nor digit, which stops the callers' loops there without
    // a separate test.
    char peek() const { return atEnd() ? '\0' : s[i]; }
    bool eat(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    bool eatIgnoreCase(std::string_view word) {
        if (s.size() - i < word.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (asciiUpper(s[i + k]) != asciiUpper(word[k])) return false;
        i += word.size();
        return true;
    }
    // minDigits..maxDigits decimal digits; stops at maxDigits.
    bool number(int minDigits, int maxDigits, int& value) {
        int count = 0;
        value = 0;
        while (count < maxDigits && !atEnd() && isDigit(s[i])) {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++count;
        }
        // Reading too few digits fails, but `value` has already been overwritten.
        return count >= minDigits;
    }
    // "AM"/"PM" (or "A"/"P" when shortOnly): 0 none, 1 AM, 2 PM.
    int timeMark(bool shortOnly) {
        if (shortOnly) {
            if (eatIgnoreCase("A")) return 1;
            if (eatIgnoreCase("P")) return 2;
            return 0;
        }
        if (eatIgnoreCase("AM")) return 1;
        if (eatIgnoreCase("PM")) return 2;
        return 0;
    }
};

// Up to seven fraction digits as ticks; further digits are read and dropped.
std::int64_t readFraction(Reader& r, int& digits) {
    std::int64_t ticks = 0;
    digits = 0;
    while (!r.atEnd() && isDigit(r.peek())) {
        if (digits < 7) ticks = ticks * 10 + (r.peek() - '0');
        ++digits;
        ++r.i;
    }
    for (int k = digits; k < 7; ++k) ticks *= 10;
    return ticks;
}

// 12 AM is hour 0, 12 PM stays 12 and 1 PM is 13. Callers refuse hours above 12 before they get
// here.
int applyTimeMark(int hour, int mark) {
    if (mark == 1 && hour == 12) return 0;
    if (mark == 2 && hour < 12) return hour + 12;
    return hour;
}

}  // namespace

// Ticks from outside are clamped here; the code below clamps or checks a value itself before
// handing it to fromRaw.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(clampTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(ticksFromFields(year, month, day, 0, 0, 0, 0)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(ticksFromFields(year, month, day, hour, minute, second, 0)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(ticksFromFields(year, month, day, hour, minute, second, millisecond)), kind_(kind) {}

bool DateTime::IsLeapYear(int year) {
    return year >= 1 && year <= 9999 && leap(year);
}

int DateTime::DaysInMonth(int year, int month) {
    // 0 marks a year or month out of range, so no day can be valid in it.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* days = leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) {
    return fromRaw(value.ticks_, kind);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds, DateTimeKind kind) {
    // The limits are cut to whole seconds. Clamping comes before the multiplication, which
    // therefore can't overflow.
    constexpr std::int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr std::int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    seconds = std::clamp(seconds, minSeconds, maxSeconds);
    return fromRaw(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, kind);
}

std::int64_t DateTime::ToUnixSeconds() const {
    // Each side is divided before subtracting, so times before 1970 round down too: half a second
    // before the epoch gives -1, not 0.
    return ticks_ / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

int DateTime::Year() const {
    // Each of these accessors repeats the full calendar calculation; code that needs several
    // fields calls civilFromTicks once, as ToString does.
    return civilFromTicks(ticks_).year;
}
int DateTime::Month() const {
    return civilFromTicks(ticks_).month;
}
int DateTime::Day() const {
    return civilFromTicks(ticks_).day;
}
int DateTime::DayOfYear() const {
    return civilFromTicks(ticks_).dayOfYear;
}

// 0001-01-01 was a Monday.
::engine::DayOfWeek DateTime::DayOfWeek() const {
    // Day 0 gives (0 + 1) % 7 = 1, the value for Monday. The leading :: is needed because the
    // method's name hides the type inside the class.
    return static_cast<::engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::Hour() const {
    // Counts whole hours since the start and keeps the part within a day; the smaller units below
    // work alike. The ticks are never negative, so no remainder is either.
    return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}

DateTime DateTime::Date() const {
    // Drops the time of day and keeps the kind.
    return fromRaw(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ % TimeSpan::TicksPerDay);
}

DateTime DateTime::Add(TimeSpan value) const {
    return AddTicks(value.Ticks());
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    // ticks_ is in 0..MaxTicks, so only a huge value can overflow; it is out of range anyway.
    std::int64_t sum = 0;
    // On overflow the sum is unusable, so the limit in the direction of the shift takes its place.
    if (__builtin_add_overflow(ticks_, value, &sum)) sum = value < 0 ? MinTicks : MaxTicks;
    return fromRaw(clampTicks(sum), kind_);
}

namespace {
// Shifts by whole milliseconds. Adding a half with the sign of the value and then truncating
// rounds to the nearest: 1.0006 seconds is 1000.6, then 1001.1, then 1001.
DateTime addScaled(const DateTime& d, double value, double millisPerUnit) {
    // NaN would pass both range tests below and reach a cast that has no defined result, so the
    // date is returned unchanged.
    if (std::isnan(value)) return d;
    const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
    // Tested as a double, because casting one too large for 64 bits is undefined. Adding MaxTicks
    // ends at the upper limit from any date.
    if (millis >= static_cast<double>(kMaxMillis)) return d.AddTicks(DateTime::MaxTicks);
    if (millis <= -static_cast<double>(kMaxMillis)) return d.AddTicks(-DateTime::MaxTicks);
    return d.AddTicks(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return addScaled(*this, value, 1.0);
}
DateTime DateTime::AddSeconds(double value) const {
    return addScaled(*this, value, 1'000.0);
}
DateTime DateTime::AddMinutes(double value) const {
    return addScaled(*this, value, 60'000.0);
}
DateTime DateTime::AddHours(double value) const {
    return addScaled(*this, value, 3'600'000.0);
}
DateTime DateTime::AddDays(double value) const {
    return addScaled(*this, value, 86'400'000.0);
}

DateTime DateTime::AddMonths(int months) const {
    return addMonths(months);
}
DateTime DateTime::AddYears(int years) const {
    // Widened first, so a large count of years can't overflow. Going through months also turns
    // February 29 plus one year into February 28.
    return addMonths(std::int64_t{years} * 12);
}

DateTime DateTime::addMonths(std::int64_t months) const {
    const Civil c = civilFromTicks(ticks_);
    // January 31, 2024 plus one month is 24288 + 0 + 1 = 24289, which splits into year 2024 and
    // month 2.
    const std::int64_t index = std::int64_t{c.year} * 12 + (c.month - 1) + months;  // months since year 0
    // 12 is January of year 1, so anything lower is before the calendar starts. Both limits are
    // tested before the year is narrowed to int.
    if (index < 12) return fromRaw(MinTicks, kind_);
    if (index >= 10000 * 12) return fromRaw(MaxTicks, kind_);
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    // A day the target month lacks becomes its last one: January 31 plus one month is February 29
    // in 2024.
    const int day = std::min(c.day, DaysInMonth(year, month));
    return fromRaw(daysFromCivil(year, month, day) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay,
                   kind_);
}

DateTime DateTime::ToUniversalTime(int offsetSeconds) const {
    // An Unspecified value is taken as local time here, and as UTC in ToLocalTime. With an offset
    // of 7200, 12:00 local becomes 10:00 UTC.
    if (kind_ == DateTimeKind::Utc) return *this;
    return SpecifyKind(AddTicks(-std::int64_t{offsetSeconds} * TimeSpan::TicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime(int offsetSeconds) const {
    // Only a Local value comes back untouched; converting an Unspecified one and then calling
    // again shifts it only once.
    if (kind_ == DateTimeKind::Local) return *this;
    return SpecifyKind(AddTicks(std::int64_t{offsetSeconds} * TimeSpan::TicksPerSecond), DateTimeKind::Local);
}

std::string DateTime::ToString() const {
    const Civil c = civilFromTicks(ticks_);
    char buf[32];
    // Neither the fraction of a second nor the kind appears in this form.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(),
                  Second());
    return buf;
}

bool DateTime::TryFormat(std::string_view format, std::string& out) const {
    out.clear();
    if (format.empty()) {
        out = ToString();
        return true;
    }
    const Civil c = civilFromTicks(ticks_);
    const int hour = Hour();
    // The text is built aside, so a format that fails halfway leaves `out` empty instead of half
    // filled.
    std::string text;
    const bool ok = walkFormat(
        format,
        [&](char letter, int count) {
            switch (letter) {
                case 'y':
                    // One or two letters show the year within its century, 2005 as "5" or "05";
                    // more letters show it whole, padded with zeros to the count.
                    appendPadded(text, count <= 2 ? c.year % 100 : c.year, count);
                    return true;
                case 'M':
                    if (count > 2) return false;  // month names
                    appendPadded(text, c.month, count);
                    return true;
                case 'd':
                    if (count > 2) return false;  // day names
                    appendPadded(text, c.day, count);
                    return true;
                case 'H':
                    // Longer runs print as two digits in the time fields, though TryParseExact
                    // refuses them.
                    appendPadded(text, hour, std::min(count, 2));
                    return true;
                case 'h':
                    // Hours 0 and 12 both show as 12 on the twelve-hour clock.
                    appendPadded(text, hour % 12 == 0 ? 12 : hour % 12, std::min(count, 2));
                    return true;
                case 'm':
                    appendPadded(text, Minute(), std::min(count, 2));
                    return true;
                case 's':
                    appendPadded(text, Second(), std::min(count, 2));
                    return true;
                case 'f': {
                    if (count > 7) return false;
                    std::int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
                    // A second has seven fraction digits in ticks, and the lower ones are cut, not
                    // rounded: 1234567 with "fff" is "123".
                    for (int k = count; k < 7; ++k) fraction /= 10;
                    appendPadded(text, fraction, count);
                    return true;
                }
                case 't':
                    text += count == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
                    return true;
            }
            return false;
        },
        [&](std::string_view literal) {
            text += literal;
            return true;
        });
    if (!ok) return false;
    out = std::move(text);
    return true;
}

std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    // A refused format gives "", since TryFormat clears `out` first.
    TryFormat(format, out);
    return out;
}

bool DateTime::TryParse(std::string_view text, DateTime& result) {
    // Set before anything can fail, so each false return leaves MinValue.
    result = MinValue;
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    Reader r{text};

    int year = 0, month = 0, day = 0;
    const std::size_t start = r.i;
    int first = 0;
    if (!r.number(1, 4, first)) return false;
    // Four digits at the start mean year, month, day; one or two mean month, day, year. Three fit
    // neither and fail below.
    const bool yearFirst = r.i - start == 4;
    if (yearFirst) {
        year = first;
        const char sep = r.peek();
        if (sep != '-' && sep != '/') return false;
        ++r.i;
        // The second separator must match the first, so "2024-03/01" fails.
        if (!r.number(1, 2, month) || !r.eat(sep) || !r.number(1, 2, day)) return false;
    } else {
        month = first;
        if (r.i - start > 2) return false;
        if (!r.eat('/') || !r.number(1, 2, day) || !r.eat('/')) return false;
        if (!r.number(4, 4, year)) return false;
    }
    // A digit left over here means a field was too long, as in "2024-01-011".
    if (!r.atEnd() && isDigit(r.peek())) return false;

    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (!r.atEnd()) {
        // The "T" is taken only after a date that starts with the year; otherwise at least one
        // blank must part date and time.
        const bool tee = yearFirst && r.eat('T');
        if (!tee) {
            if (!isBlank(r.peek())) return false;
            while (isBlank(r.peek())) ++r.i;
        }
        if (!r.number(1, 2, hour) || !r.eat(':') || !r.number(1, 2, minute)) return false;
        // Seconds may be left out, and a fraction can only follow seconds.
        if (r.eat(':')) {
            if (!r.number(1, 2, second)) return false;
            if (r.eat('.')) {
                int digits = 0;
                fraction = readFraction(r, digits);
                if (digits == 0) return false;
            }
        }
        if (!r.atEnd() && isDigit(r.peek())) return false;
        std::size_t beforeBlanks = r.i;
        while (isBlank(r.peek())) ++r.i;
        const int mark = r.timeMark(false);
        if (mark != 0) {
            // A mark needs a twelve-hour value, so "13:00 PM" fails; hour 0 is let through.
            if (hour > 12) return false;
            hour = applyTimeMark(hour, mark);
        } else {
            // Goes back over the blanks, so a "Z" must follow the time directly: "12:00Z" is read
            // and "12:00 Z" is not. The "Z" sets the kind without shifting the time.
            r.i = beforeBlanks;
            if (r.eat('Z')) kind = DateTimeKind::Utc;
        }
        if (!r.atEnd()) return false;
    }
    if (!validFields(year, month, day, hour, minute, second)) return false;
    // The fraction is added as ticks because it is finer than the milliseconds that
    // ticksFromFields takes.
    result = fromRaw(ticksFromFields(year, month, day, hour, minute, second, 0) + fraction, kind);
    return true;
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result) {
    result = MinValue;
    // An empty format would have no fields to read, and an empty text would match it.
    if (format.empty()) return false;
    Reader r{text};
    // Fields the format doesn't mention keep these values, so a format with only a time gives a
    // time on 0001-01-01. The text is not trimmed, unlike in TryParse.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, mark = 0;
    bool twoDigitYear = false;
    std::int64_t fraction = 0;
    const bool ok = walkFormat(
        format,
        [&](char letter, int count) {
            // One letter reads one or two digits, more letters exactly that many.
            const int minDigits = count == 1 ? 1 : count;
            const int maxDigits = count == 1 ? 2 : count;
            switch (letter) {
                case 'y':
                    twoDigitYear = count <= 2;
                    return r.number(minDigits, maxDigits, year);
                case 'M':
                    return count <= 2 && r.number(minDigits, maxDigits, month);
                case 'd':
                    return count <= 2 && r.number(minDigits, maxDigits, day);
                case 'H':
                case 'h':
                    // Both letters fill the same hour. Without a "t" in the format it is used as
                    // it stands, so "hh" can read 15.
                    return count <= 2 && r.number(minDigits, maxDigits, hour);
                case 'm':
                    return count <= 2 && r.number(minDigits, maxDigits, minute);
                case 's':
                    return count <= 2 && r.number(minDigits, maxDigits, second);
                case 'f': {
                    if (count > 7) return false;
                    int value = 0;
                    if (!r.number(count, count, value)) return false;
                    fraction = value;
                    // Scales the digits up to ticks: "25" read with "ff" becomes 2500000.
                    for (int k = count; k < 7; ++k) fraction *= 10;
                    return true;
                }
                case 't':
                    mark = r.timeMark(count == 1);
                    // A format with "t" requires the mark; text without one fails.
                    return mark != 0;
            }
            return false;
        },
        [&](std::string_view literal) {
            for (char c : literal)
                if (!r.eat(c)) return false;
            return true;
        });
    // The text must be used up entirely; anything after the last field fails.
    if (!ok || !r.atEnd()) return false;
    // Two-digit years take the invariant calendar's window: 00-29 are 2000s, 30-99 are 1900s.
    if (twoDigitYear) year += year <= 29 ? 2000 : 1900;
    // Applied after the walk because the mark may stand before the hour in the format.
    if (mark != 0) {
        if (hour > 12) return false;
        hour = applyTimeMark(hour, mark);
    }
    // Checked last, once the century and the mark have given the final year and hour.
    if (!validFields(year, month, day, hour, minute, second)) return false;
    result = fromRaw(ticksFromFields(year, month, day, hour, minute, second, 0) + fraction,
                     DateTimeKind::Unspecified);
    return true;
}

}  // namespace engine
