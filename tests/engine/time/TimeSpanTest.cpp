/*
 * Checks engine::TimeSpan, a signed count of ticks with 10,000 to the millisecond. The tests set
 * the truncated parts against the fractional totals, then cover rounding in the factories,
 * arithmetic that stops at MinValue and MaxValue, and the default text. The helper countdown
 * passes the parts to engine::Format to build a short display text.
 */
#include "engine/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/text/CompositeFormat.h"

namespace {

using engine::TimeSpan;

// The parts share the sign of the span: -1.5 hours is -1 hour and -30 minutes. A span below a
// millisecond has zero in all five parts. Three constructor arguments are hours, minutes and
// seconds, so 25 hours becomes 1 day and 1 hour; four or five arguments start with days.
TEST(TimeSpan, PartsTruncateTowardZero) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
    };
    const Case cases[] = {
        {TimeSpan::FromSeconds(7), 0, 0, 0, 7, 0},
        {TimeSpan::FromSeconds(3661.25), 0, 1, 1, 1, 250},
        {TimeSpan::FromDays(2) + TimeSpan::FromHours(5), 2, 5, 0, 0, 0},
        {TimeSpan::FromHours(-1.5), 0, -1, -30, 0, 0},
        {TimeSpan(-1, -2, -3, -4, -5), -1, -2, -3, -4, -5},
        {TimeSpan::FromTicks(-1), 0, 0, 0, 0, 0},
        {TimeSpan(25, 0, 0), 1, 1, 0, 0, 0},
        {TimeSpan(0, 0, -1), 0, 0, 0, -1, 0},
        {TimeSpan::MaxValue, 10675199, 2, 48, 5, 477},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span.ToString());
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    }
}

// Halves go away from zero in both directions, so 0.0005 s is 1 ms, or 10,000 ticks, and -0.0005 s
// is -10,000. FromTicks is not rounded.
TEST(TimeSpan, DoubleFactoriesRoundToWholeMilliseconds) {
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0005).Ticks(), 10'000);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0005).Ticks(), -10'000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 20'000);
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan::FromSeconds(90));
    EXPECT_EQ(TimeSpan::FromTicks(12345).Ticks(), 12345);
    // Out of range and NaN never throw.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::FromDays(-std::numeric_limits<double>::infinity()), TimeSpan::MinValue);
    EXPECT_EQ(TimeSpan(INT_MAX, 0, 0), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan(INT_MIN, 0, 0, 0), TimeSpan::MinValue);
}

TEST(TimeSpan, TotalsAreFractional) {
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(1).TotalSeconds(), 86400);
    EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(5).TotalSeconds(), 5e-7);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(-1.5).TotalMilliseconds(), -1500);
    // MaxValue is 922337203685477.5807 ms, but at the limits the total is cut to whole
    // milliseconds.
    EXPECT_DOUBLE_EQ(TimeSpan::MaxValue.TotalMilliseconds(), 922337203685477.0);
    EXPECT_DOUBLE_EQ(TimeSpan::MinValue.TotalMilliseconds(), -922337203685477.0);
}

TEST(TimeSpan, ArithmeticSaturatesInsteadOfOverflowing) {
    const TimeSpan a = TimeSpan::FromSeconds(90), b = TimeSpan::FromSeconds(30);
    EXPECT_EQ(a + b, TimeSpan::FromMinutes(2));
    EXPECT_EQ(a - b, TimeSpan::FromMinutes(1));
    EXPECT_EQ(b - a, -TimeSpan::FromMinutes(1));
    EXPECT_EQ((-a).Duration(), a);
    EXPECT_LT(b, a);
    EXPECT_GT(TimeSpan::Zero, -b);
    TimeSpan c = a;
    c += b;
    c -= TimeSpan::FromSeconds(120);
    EXPECT_EQ(c, TimeSpan::Zero);

    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan::FromTicks(1), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue - TimeSpan::FromTicks(1), TimeSpan::MinValue);
    EXPECT_EQ(TimeSpan::MinValue + TimeSpan::MinValue, TimeSpan::MinValue);
    EXPECT_EQ(TimeSpan::MaxValue - TimeSpan::MinValue, TimeSpan::MaxValue);
    // MinValue is one tick further from zero than MaxValue, so it has no exact opposite; negation
    // and Duration give MaxValue.
    EXPECT_EQ(-TimeSpan::MinValue, TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue.Duration(), TimeSpan::MaxValue);
}

// Days appear only when there are some, and the fraction is either absent or seven digits: 100
// hours is "4.04:00:00". The sign comes from the ticks, not the parts, so -1 tick has a minus
// although its parts are zero.
TEST(TimeSpan, ConstantFormText) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan::Zero, "00:00:00"},
        {TimeSpan::FromSeconds(3661), "01:01:01"},
        {TimeSpan::FromHours(100), "4.04:00:00"},
        {TimeSpan(1, 2, 3, 4, 500), "1.02:03:04.5000000"},
        {-TimeSpan(1, 2, 3, 4, 500), "-1.02:03:04.5000000"},
        {TimeSpan::FromTicks(1), "00:00:00.0000001"},
        {TimeSpan::FromTicks(-1), "-00:00:00.0000001"},
        {TimeSpan::MaxValue, "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue, "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.span.ToString(), c.text);
}

// The short countdown text: days, hours, then minutes and seconds only while the larger units are zero.
std::string countdown(TimeSpan t) {
    std::string s;
    if (t.Days() > 0) s += engine::Format("{0}d ", t.Days());
    if (t.Hours() > 0) s += engine::Format("{0}h ", t.Hours());
    if (t.Days() == 0 && t.Minutes() > 0) s += engine::Format("{0}m", t.Minutes());
    if (t.Hours() == 0 && t.Minutes() > 0) s += " ";
    // With hours or days present the seconds are left out, and a blank after the d or h stays, as
    // in "2d 5h ". Below an hour the seconds are written even when zero, so a zero span does not
    // give an empty text.
    if (t.Hours() != 0 || t.Days() != 0) return s;
    return s + engine::Format("{0}s", t.Seconds());
}

TEST(TimeSpan, PartsGiveTheCountdownTexts) {
    EXPECT_EQ(countdown(TimeSpan(2, 5, 0, 0)), "2d 5h ");
    EXPECT_EQ(countdown(TimeSpan(3, 20, 0)), "3h 20m");
    EXPECT_EQ(countdown(TimeSpan(0, 20, 5)), "20m 5s");
    EXPECT_EQ(countdown(TimeSpan::FromSeconds(5)), "5s");
    EXPECT_EQ(countdown(TimeSpan(2, 0, 0, 0)), "2d ");
}

}  // namespace
