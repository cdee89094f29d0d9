/*
 * Checks engine::DateTime, a count of ticks from the start of year 1 together with a Kind that
 * marks the time as local, universal or unspecified. The first tests tie the calendar fields to
 * the tick count; later ones cover arithmetic, zone shifts, Unix seconds, and writing and reading
 * text. Constructors and arithmetic clamp what is out of range, while a refused text gives false
 * and MinValue. Equality ignores Kind, so Kind gets its own expectations where it matters.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

// Writes the date down to the single tick, unlike the default text, which stops at seconds, so
// comparing two of these strings is as strict as comparing ticks. Kind is not in the text.
std::string show(const DateTime& d) {
    return d.ToString("yyyy-MM-dd HH:mm:ss.fffffff");
}

// Dates at the edges of the leap rule: 1 March 1900 and 29 February 2000 are both day 60, as 31 +
// 28 + 1 and as 31 + 29, because 1900 has no leap day.
TEST(DateTime, CalendarOfKnownDates) {
    struct Case {
        int year, month, day;
        DayOfWeek weekday;
        int dayOfYear;
    };
    const Case cases[] = {
        {1, 1, 1, DayOfWeek::Monday, 1},        {1900, 3, 1, DayOfWeek::Thursday, 60},
        {1970, 1, 1, DayOfWeek::Thursday, 1},   {2000, 2, 29, DayOfWeek::Tuesday, 60},
        {2021, 1, 3, DayOfWeek::Sunday, 3},     {2024, 12, 31, DayOfWeek::Tuesday, 366},
        {9999, 12, 31, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        const DateTime d(c.year, c.month, c.day, 13, 14, 15);
        SCOPED_TRACE(d.ToString());
        EXPECT_EQ(d.Year(), c.year);
        EXPECT_EQ(d.Month(), c.month);
        EXPECT_EQ(d.Day(), c.day);
        EXPECT_EQ(d.DayOfWeek(), c.weekday);
        EXPECT_EQ(d.DayOfYear(), c.dayOfYear);
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond, 62'135'596'800);  // seconds 0001 -> 1970
    // The constructor goes down to milliseconds, 10,000 ticks each, so the remaining 9,999 ticks
    // of the last millisecond are added by hand to reach the highest tick.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9'999, DateTime::MaxTicks);
}

// Adds up the lengths from DaysInMonth and compares the sum with the ticks the constructor gives,
// so the two have to agree over all 119,988 months. ASSERT stops at the first wrong month, since
// an error could carry into the later sums.
TEST(DateTime, EveryMonthFollowsThePreviousOne) {
    std::int64_t expected = 0;
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const DateTime first(year, month, 1);
            ASSERT_EQ(first.Ticks(), expected) << year << "-" << month;
            const int length = DateTime::DaysInMonth(year, month);
            const DateTime last = first.AddDays(length - 1);
            ASSERT_EQ(last.Year(), year);
            ASSERT_EQ(last.Month(), month);
            ASSERT_EQ(last.Day(), length);
            expected += length * TimeSpan::TicksPerDay;
        }
    }
    EXPECT_EQ(expected, DateTime::MaxTicks + 1);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    // A year outside 1 to 9999 gives false, even though 10000 divides by 400; the length 0 below
    // likewise marks an invalid month or year.
    EXPECT_FALSE(DateTime::IsLeapYear(0));
    EXPECT_FALSE(DateTime::IsLeapYear(10000));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
    EXPECT_EQ(DateTime::DaysInMonth(0, 1), 0);
}

// Fields are clamped one by one and nothing carries over: 25:61:-1 becomes 23:59:00 on the same
// day, and 10000-01-01 becomes the first day of 9999, not the last. The day is limited by the
// length of its month.
TEST(DateTime, ConstructorsClampFieldsAndTicks) {
    EXPECT_EQ(DateTime(2021, 13, 1), DateTime(2021, 12, 1));
    EXPECT_EQ(DateTime(2021, 2, 30), DateTime(2021, 2, 28));
    EXPECT_EQ(DateTime(0, 0, 0), DateTime::MinValue);
    EXPECT_EQ(DateTime(10000, 1, 1), DateTime(9999, 1, 1));
    EXPECT_EQ(DateTime(2021, 1, 1, 25, 61, -1), DateTime(2021, 1, 1, 23, 59, 0));
    EXPECT_EQ(DateTime(std::int64_t{-5}), DateTime::MinValue);
    EXPECT_EQ(DateTime(DateTime::MaxTicks + 1), DateTime::MaxValue);
}

TEST(DateTime, PartsOfTheDay) {
    const DateTime d(2021, 3, 4, 5, 6, 7, 89, DateTimeKind::Local);
    EXPECT_EQ(d.Hour(), 5);
    EXPECT_EQ(d.Minute(), 6);
    EXPECT_EQ(d.Second(), 7);
    EXPECT_EQ(d.Millisecond(), 89);
    EXPECT_EQ(d.Date(), DateTime(2021, 3, 4));
    EXPECT_EQ(d.Date().Kind(), DateTimeKind::Local);
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 5, 6, 7, 89));
    EXPECT_EQ(d.Date() + d.TimeOfDay(), d);
}

// An amount in seconds is rounded to whole milliseconds: 0.0005 s is 0.5 ms and adds 1 ms, while
// 0.0004 s adds nothing. AddTicks is exact, and NaN adds nothing.
TEST(DateTime, AddingUnitsRoundsToMillisecondsAndClamps) {
    const DateTime d(2021, 1, 1, 12, 0, 0);
    EXPECT_EQ(d.AddDays(1.5), DateTime(2021, 1, 3));
    EXPECT_EQ(d.AddHours(-25), DateTime(2020, 12, 31, 11, 0, 0));
    EXPECT_EQ(d.AddMinutes(90), DateTime(2021, 1, 1, 13, 30, 0));
    EXPECT_EQ(d.AddSeconds(0.0004), d);
    EXPECT_EQ(d.AddSeconds(0.0005), DateTime(2021, 1, 1, 12, 0, 0, 1));
    EXPECT_EQ(d.AddMilliseconds(-1), DateTime(2021, 1, 1, 11, 59, 59, 999));
    EXPECT_EQ(d.AddMilliseconds(std::nan("")), d);
    EXPECT_EQ(d.AddTicks(7).Ticks(), d.Ticks() + 7);
    EXPECT_EQ(d.Add(TimeSpan::FromHours(12)), DateTime(2021, 1, 2));
    EXPECT_EQ(d + TimeSpan::FromHours(12), DateTime(2021, 1, 2));
    EXPECT_EQ(d - TimeSpan::FromHours(12), DateTime(2021, 1, 1));
    EXPECT_EQ(DateTime(2021, 1, 2) - d, TimeSpan::FromHours(12));
    EXPECT_EQ(DateTime::MaxValue - DateTime::MinValue, TimeSpan(DateTime::MaxTicks));

    EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
    // Adding this to the tick count directly would overflow a signed 64-bit integer, which is
    // undefined in C++, so the limit has to be applied without forming the sum.
    EXPECT_EQ(DateTime::MaxValue.AddTicks(LLONG_MAX), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue.AddSeconds(-1), DateTime::MinValue);
    EXPECT_EQ(DateTime::MinValue.AddDays(1e300), DateTime::MaxValue);
    EXPECT_EQ(d.AddDays(-1e300), DateTime::MinValue);
    EXPECT_EQ(d + TimeSpan::MaxValue, DateTime::MaxValue);
    EXPECT_EQ(d - TimeSpan::MinValue, DateTime::MaxValue);
    EXPECT_EQ(DateTime(2021, 1, 1, DateTimeKind::Utc).AddDays(-1e300).Kind(), DateTimeKind::Utc);
}

// The time of day stays, and the day is cut only when the target month is shorter. Going back 13
// months from January 2021 crosses two year ends to reach December 2019. The INT_MAX and INT_MIN
// rows need a month sum that cannot overflow an int.
TEST(DateTime, AddMonthsCutsTheDayToTheMonth) {
    struct Case {
        DateTime from;
        int months;
        DateTime to;
    };
    const Case cases[] = {
        {DateTime(2021, 1, 31, 10, 0, 0), 1, DateTime(2021, 2, 28, 10, 0, 0)},
        {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
        {DateTime(2021, 3, 31), -1, DateTime(2021, 2, 28)},
        {DateTime(2021, 12, 15), 1, DateTime(2022, 1, 15)},
        {DateTime(2021, 1, 15), -13, DateTime(2019, 12, 15)},
        {DateTime(2021, 1, 15), 0, DateTime(2021, 1, 15)},
        {DateTime(9999, 12, 1), 1, DateTime::MaxValue},
        {DateTime(1, 1, 15), -1, DateTime::MinValue},
        {DateTime(2021, 1, 1), INT_MAX, DateTime::MaxValue},
        {DateTime(2021, 1, 1), INT_MIN, DateTime::MinValue},
    };
    for (const Case& c : cases) EXPECT_EQ(show(c.from.AddMonths(c.months)), show(c.to)) << show(c.from);
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-4), DateTime(2020, 2, 29));
    EXPECT_EQ(DateTime(2021, 1, 1).AddYears(INT_MAX), DateTime::MaxValue);
    EXPECT_EQ(DateTime(2021, 1, 1).AddYears(INT_MIN), DateTime::MinValue);
}

// The offset is passed in as seconds east of universal time, so the results do not depend on the
// machine's zone. Going to universal time subtracts it, 08:00 minus 28,800 s giving 00:00; going
// to local time adds it.
TEST(DateTime, ZoneShiftsTakeTheOffset) {
    const int china = 8 * 3600;
    const DateTime local(2021, 1, 1, 8, 0, 0, DateTimeKind::Local);
    const DateTime utc = local.ToUniversalTime(china);
    EXPECT_EQ(utc, DateTime(2021, 1, 1, 0, 0, 0));
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    // Kind guards against shifting twice: a date that already has the wanted Kind comes back
    // unchanged.
    EXPECT_EQ(utc.ToUniversalTime(china), utc);  // already universal
    EXPECT_EQ(utc.ToLocalTime(china), local);
    EXPECT_EQ(utc.ToLocalTime(china).Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToLocalTime(china), local);  // already local
    // Unspecified is taken as local going to universal time and as universal going to local time.
    const DateTime plain(2021, 1, 1, 8, 0, 0);
    EXPECT_EQ(plain.ToUniversalTime(china), utc);
    EXPECT_EQ(plain.ToLocalTime(3600), DateTime(2021, 1, 1, 9, 0, 0));
    EXPECT_EQ(DateTime::MaxValue.ToLocalTime(china), DateTime::MaxValue);
    EXPECT_EQ(DateTime::SpecifyKind(plain, DateTimeKind::Utc).Kind(), DateTimeKind::Utc);
    // Kind never takes part in comparisons.
    EXPECT_EQ(DateTime(2021, 1, 1, DateTimeKind::Utc), DateTime(2021, 1, 1, DateTimeKind::Local));
}

TEST(DateTime, UnixSeconds) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixSeconds(1'609'459'200), DateTime(2021, 1, 1));
    EXPECT_EQ(DateTime(2021, 1, 1, 0, 0, 0, 999).ToUnixSeconds(), 1'609'459'200);
    // Seconds are rounded down, not toward zero: half a second before 1970 is -1, where plain
    // integer division would give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime::MinValue.ToUnixSeconds(), -62'135'596'800);
    EXPECT_EQ(DateTime::FromUnixSeconds(LLONG_MIN), DateTime::MinValue);
    // The upper limit is the last whole second, not MaxValue, which has a fraction. Multiplying
    // LLONG_MAX into ticks would overflow, so the clamp has to come first.
    EXPECT_EQ(DateTime::FromUnixSeconds(LLONG_MAX), DateTime(9999, 12, 31, 23, 59, 59));
}

TEST(DateTime, WeekStartsOnMonday) {
    // Monday 1 .. Sunday 7, and the Monday of the week six days before a Sunday.
    auto weekday = [](const DateTime& d) {
        // DayOfWeek counts from Sunday as 0 to Saturday as 6; only Sunday has to move, to 7.
        const int w = static_cast<int>(d.DayOfWeek());
        return w == 0 ? 7 : w;
    };
    const DateTime sunday(2021, 1, 10, 18, 30, 0);
    EXPECT_EQ(weekday(sunday), 7);
    // The time of day is dropped first, or the result would be Monday at 18:30. With Sunday as 7
    // the step is 7 - 1 = 6 days back, from the 10th to the 4th.
    EXPECT_EQ(sunday.Date().AddDays(-(weekday(sunday) - 1)), DateTime(2021, 1, 4));
    EXPECT_EQ(weekday(DateTime(2021, 1, 4)), 1);
    EXPECT_EQ(weekday(DateTime(2021, 1, 9)), 6);
}

// The default text cuts the fraction rather than rounding it: 7.890 s stays 07, and MaxValue stays
// inside year 9999.
TEST(DateTime, SaveFormAndItsRoundTrip) {
    EXPECT_EQ(DateTime::MinValue.ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::MaxValue.ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(DateTime(2021, 3, 4, 5, 6, 7, 890).ToString(), "2021-03-04 05:06:07");

    const DateTime dates[] = {DateTime::MinValue, DateTime::MaxValue, DateTime(2021, 3, 4, 5, 6, 7, 890),
                              DateTime(2000, 2, 29, 23, 59, 59), DateTime(1970, 1, 1)};
    for (const DateTime& d : dates) {
        DateTime back;
        ASSERT_TRUE(DateTime::TryParse(d.ToString(), back)) << d.ToString();
        // The fraction of a second is not kept.
        EXPECT_EQ(back, d.AddTicks(-(d.Ticks() % TimeSpan::TicksPerSecond))) << d.ToString();
    }
}

// A date that begins with the month is read month first, so 1/2/2021 is 2 January. A trailing Z
// sets the Kind to Utc without shifting the hour. Fraction digits past the seventh, which is one
// tick, are cut. 12 AM is hour 0 and 12 PM stays 12.
TEST(DateTime, TryParseReadsTheFormsSavesHold) {
    struct Case {
        const char* text;
        DateTime value;
        DateTimeKind kind;
    };
    const auto U = DateTimeKind::Unspecified;
    const Case cases[] = {
        {"2021-01-01", DateTime(2021, 1, 1), U},
        {"2021-01-01 13:45:30", DateTime(2021, 1, 1, 13, 45, 30), U},
        {"  2021-01-01 13:45:30\t\n", DateTime(2021, 1, 1, 13, 45, 30), U},
        {"2021-01-01  13:45:30", DateTime(2021, 1, 1, 13, 45, 30), U},
        {"2021-01-01T13:45:30", DateTime(2021, 1, 1, 13, 45, 30), U},
        {"2021-01-01T13:45:30.5", DateTime(2021, 1, 1, 13, 45, 30, 500), U},
        {"2021-01-01T13:45:30.1234567Z", DateTime(2021, 1, 1, 13, 45, 30).AddTicks(1234567),
         DateTimeKind::Utc},
        {"2021-01-01T13:45:30.123456789", DateTime(2021, 1, 1, 13, 45, 30).AddTicks(1234567), U},
        {"2021-01-01T13:45:30Z", DateTime(2021, 1, 1, 13, 45, 30), DateTimeKind::Utc},
        {"2021-01-01 10:30", DateTime(2021, 1, 1, 10, 30, 0), U},
        {"2021-1-2 3:4:5", DateTime(2021, 1, 2, 3, 4, 5), U},
        {"2021/01/02 03:04:05", DateTime(2021, 1, 2, 3, 4, 5), U},
        {"2024-02-29", DateTime(2024, 2, 29), U},
        {"1/2/2021", DateTime(2021, 1, 2), U},
        {"01/02/2021 13:04:05", DateTime(2021, 1, 2, 13, 4, 5), U},
        {"1/2/2021 3:04:05 PM", DateTime(2021, 1, 2, 15, 4, 5), U},
        {"1/2/2021 3:04:05 pm", DateTime(2021, 1, 2, 15, 4, 5), U},
        {"1/2/2021 3:04:05PM", DateTime(2021, 1, 2, 15, 4, 5), U},
        {"1/2/2021 12:00:00 AM", DateTime(2021, 1, 2, 0, 0, 0), U},
        {"12/31/2021 12:30:00 PM", DateTime(2021, 12, 31, 12, 30, 0), U},
        {"0001-01-01 00:00:00", DateTime::MinValue, U},
        {"9999-12-31 23:59:59", DateTime(9999, 12, 31, 23, 59, 59), U},
    };
    for (const Case& c : cases) {
        DateTime d;
        EXPECT_TRUE(DateTime::TryParse(c.text, d)) << c.text;
        EXPECT_EQ(show(d), show(c.value)) << c.text;
        EXPECT_EQ(d.Kind(), c.kind) << c.text;
    }
}

// Impossible dates are refused where the constructor would clamp them, so 30 February must be
// caught before a DateTime is built from the fields. Forms do not mix either: T goes with
// year-first dates, Z needs a time, and both date separators must match.
TEST(DateTime, TryParseRefusesGarbageAndImpossibleDates) {
    const char* texts[] = {"",
                           "   ",
                           "garbage",
                           "2021-13-01",
                           "2021-02-30",
                           "2023-02-29",
                           "2021-00-10",
                           "2021-01-00",
                           "0000-01-01",
                           "10000-01-01",
                           "-2021-01-01",
                           "2021-01",
                           "20210101",
                           "2021-01/01",
                           "2021-01-011",
                           "2021-01-01x",
                           "2021-01-01 10",
                           "2021-01-01 24:00:00",
                           "2021-01-01 10:60:00",
                           "2021-01-01 10:00:60",
                           "2021-01-01 10:00:00.",
                           "2021-01-01 10:00:00 XM",
                           "2021-01-01 10:00:00Z junk",
                           "2021-01-01Z",
                           "13/1/2021",
                           "1/32/2021",
                           "1/2/21",
                           "1-2-2021",
                           "1/2/2021T10:00:00",
                           "1/2/2021 13:00:00 PM",
                           "1/2/2021 10:00:00 AM PM"};
    for (const char* text : texts) {
        DateTime d(2021, 6, 6);
        EXPECT_FALSE(DateTime::TryParse(text, d)) << text;
        EXPECT_EQ(d, DateTime::MinValue) << text;
    }
}

// A format of one letter is a standard form, so "d" gives the whole date and "%d" the day alone.
// In a longer format T is no field letter and is copied. Fractions are cut, not rounded, so 89 ms
// gives "0" for tenths. In the 12-hour form both midnight and noon show 12.
TEST(DateTime, CustomFormats) {
    const DateTime d(2021, 3, 4, 15, 6, 7, 89);
    struct Case {
        DateTime value;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {d, "yyyy/MM/dd", "2021/03/04"},
        {d, "dd-MM-yyyy HH:mm:ss", "04-03-2021 15:06:07"},
        {d, "yy M d H h m s", "21 3 4 15 3 6 7"},
        {d, "hh:mm tt", "03:06 PM"},
        {d, "h t", "3 P"},
        {d, "fff", "089"},
        {d, "s.f", "7.0"},
        {d, "%f", "0"},
        {d, "fffffff", "0890000"},
        {d, "'Year' yyyy", "Year 2021"},
        {d, "\"d\" d", "d 4"},
        {d, "\\d d", "d 4"},
        {d, "%d", "4"},
        {d, "%M", "3"},
        {d, "yyyy-MM-ddTHH", "2021-03-04T15"},
        {d, "", "2021-03-04 15:06:07"},
        {d, "G", "03/04/2021 15:06:07"},
        {d, "g", "03/04/2021 15:06"},
        {d, "d", "03/04/2021"},
        {d, "s", "2021-03-04T15:06:07"},
        {d, "u", "2021-03-04 15:06:07Z"},
        {d, "T", "15:06:07"},
        {d, "t", "15:06"},
        {DateTime(2021, 1, 1), "h tt", "12 AM"},
        {DateTime(2021, 1, 1, 12, 0, 0), "h tt", "12 PM"},
        {DateTime(5, 1, 1), "yyyy yy y", "0005 05 5"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.text) << c.format;

    const char* unsupported[] = {"MMM", "dddd", "zzz", "K", "yyyy 'open", "abc\\",
                                 "%",   "%%",   "Q",   "F", "ffffffff"};
    for (const char* format : unsupported) {
        // For "yyyy 'open" the year comes before the unclosed quote, and no part of it may remain
        // in the output.
        std::string out = "stale";
        EXPECT_FALSE(d.TryFormat(format, out)) << format;
        EXPECT_EQ(out, "") << format;
    }
}

// The whole text has to fit the format: no blanks around it, the same separators, and two digits
// where a field has two letters. A month and day the format leaves out become 1, so "yy" alone
// gives 1 January.
TEST(DateTime, TryParseExactReadsOneFormat) {
    const char* install = "dd-MM-yyyy HH:mm:ss";
    DateTime d;
    ASSERT_TRUE(DateTime::TryParseExact("04-03-2021 15:06:07", install, d));
    EXPECT_EQ(d, DateTime(2021, 3, 4, 15, 6, 7));
    // Text written with a format must be read back by the same one. The default texts are compared
    // because the format drops the fraction that MaxValue has.
    for (const DateTime& x : {DateTime::MinValue, DateTime(2024, 2, 29, 23, 59, 59), DateTime::MaxValue}) {
        ASSERT_TRUE(DateTime::TryParseExact(x.ToString(install), install, d)) << x.ToString(install);
        EXPECT_EQ(d.ToString(), x.ToString());
    }
    ASSERT_TRUE(DateTime::TryParseExact("2021/03/04", "yyyy/MM/dd", d));
    EXPECT_EQ(d, DateTime(2021, 3, 4));
    ASSERT_TRUE(DateTime::TryParseExact("3/4/2021 3:06:07 PM", "M/d/yyyy h:mm:ss tt", d));
    EXPECT_EQ(d, DateTime(2021, 3, 4, 15, 6, 7));
    ASSERT_TRUE(DateTime::TryParseExact("2021-03-04T15:06:07.250", "yyyy-MM-dd'T'HH:mm:ss.fff", d));
    EXPECT_EQ(d, DateTime(2021, 3, 4, 15, 6, 7, 250));
    ASSERT_TRUE(DateTime::TryParseExact("29", "yy", d));
    EXPECT_EQ(d, DateTime(2029, 1, 1));
    ASSERT_TRUE(DateTime::TryParseExact("30", "yy", d));
    EXPECT_EQ(d, DateTime(1930, 1, 1));

    const char* bad[] = {"4-03-2021 15:06:07",  " 04-03-2021 15:06:07", "04-03-2021 15:06:07 ",
                         "31-02-2021 00:00:00", "04-03-2021",           "04-03-2021 15:06:07x",
                         "04/03/2021 15:06:07", "04-03-21 15:06:07",    ""};
    for (const char* text : bad) {
        DateTime x(2021, 6, 6);
        EXPECT_FALSE(DateTime::TryParseExact(text, install, x)) << text;
        EXPECT_EQ(x, DateTime::MinValue) << text;
    }
    // HH reads hours up to 23, but 13 together with a PM mark is refused.
    EXPECT_FALSE(DateTime::TryParseExact("13:00 PM", "HH:mm tt", d));
    EXPECT_FALSE(DateTime::TryParseExact("March", "MMMM", d));
}

}  // namespace
