/*
 * Pins down the exact text that engine::ToText and engine::TryToText give for doubles, floats and
 * integers, in the default form, the one-letter standard forms and the custom digit patterns. Two
 * things decide an expected text: the argument's type, which fixes how many significant digits
 * count before a format is applied, and the rounding of halves away from zero. The last part
 * builds a counter text from these forms, so a change in rounding or grouping shows up there as
 * well.
 */
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The choice between plain and exponent form is made after rounding to fifteen digits:
// 999999999999999.9 rounds up to 1e15 and so reads "1E+15", while 1e14 is still written out. On
// the small side 0.0001 stays plain and 1e-5 does not. Negative zero loses its sign.
TEST(NumberFormat, DefaultTextOfDoubleHasFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {100.0, "100"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-1234.5678, "-1234.5678"},
        {1612345678.1234567, "1612345678.12346"},  // seconds since 1970 with a fraction
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {999999999999999.9, "1E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {0.0001, "0.0001"},
        {1e-5, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
        {5e-324, "4.94065645841247E-324"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ToText(c.value), c.text) << c.value;
}

TEST(NumberFormat, DefaultTextOfFloatHasSevenSignificantDigits) {
    struct Case {
        // The field must stay a float, since the type picks the digit count: 0.1f widened to
        // double would read "0.100000001490116" instead of "0.1".
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {6.0f, "6"},
        {0.99f, "0.99"},
        {0.1f, "0.1"},
        {10.0f - 0.01f, "9.99"},  // an offer price shown one cent under
        {1.0f / 3, "0.3333333"},
        {3.14159265f, "3.141593"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {1e-5f, "1E-05"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ToText(c.value), c.text) << c.value;
}

// The value is cut to fifteen digits before the format rounds it, which is why 1.005, stored
// slightly below that, still gives "1.01", and why "F20" pads 0.1 with zeros. "G17" asks for more
// digits and shows the stored value. Grouping follows rounding: 999.5 becomes 1000 and then gets
// its comma.
TEST(NumberFormat, StandardFormatsOfDoubles) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        // Halves round away from zero at the shown precision.
        {0.5, "N0", "1"},
        {1.5, "N0", "2"},
        {2.5, "N0", "3"},
        {-0.5, "N0", "-1"},
        {2.5, "F0", "3"},
        {0.125, "N2", "0.13"},
        {1.005, "F2", "1.01"},  // 15 digits first: 1.00500000000000
        {0.05, "F1", "0.1"},
        // A result that rounds to zero has no sign.
        {-0.4, "N0", "0"},
        {-0.001, "F2", "0.00"},
        {0.0, "N2", "0.00"},
        {1000.0, "N0", "1,000"},
        {999.5, "N0", "1,000"},
        {1234567.891, "N0", "1,234,568"},
        {-1234.567, "N2", "-1,234.57"},
        {15.0, "N1", "15.0"},
        {1234.56, "n1", "1,234.6"},
        {1234.5, "N", "1,234.50"},
        {1.0, "F", "1.00"},
        {1234.5, "F1", "1234.5"},
        {1e20, "F3", "100000000000000000000.000"},
        {1e20, "N0", "100,000,000,000,000,000,000"},
        {0.1, "F20", "0.10000000000000000000"},
        {1234.5, "G", "1234.5"},
        {1234.5, "", "1234.5"},
        {1234.5, "G3", "1.23E+03"},
        {1234.5, "g3", "1.23e+03"},
        {0.1, "G17", "0.10000000000000001"},
        {kNaN, "N2", "NaN"},
        {-kInf, "F0", "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ToText(c.value, c.format), c.text) << c.value << " " << c.format;
}

// Cut to the type's significant digits, an exact half goes away from zero as the runtime does,
// in every form; a value just off the half rounds to the nearest.
TEST(NumberFormat, AnExactHalfAtTheDigitCutRoundsAwayFromZero) {
    // A float of this size has steps of 0.5, so 4893390.5f is exact and its eighth digit is a true
    // half. Rounding halves to even would give 4893390 here, while 4893391.5f below ends in 2
    // under both rules.
    EXPECT_EQ(engine::ToText(4893390.5f), "4893391");
    EXPECT_EQ(engine::ToText(-4893390.5f), "-4893391");
    EXPECT_EQ(engine::ToText(4893391.5f), "4893392");
    EXPECT_EQ(engine::ToText(219437.25f, "N2"), "219,437.30");
    EXPECT_EQ(engine::ToText(219437.25f, "F1"), "219437.3");
    EXPECT_EQ(engine::ToText(1048576.125f, "G9"), "1048576.13");
    EXPECT_EQ(engine::ToText(4893390.5f, "#,##0"), "4,893,391");
    EXPECT_EQ(engine::ToText(100000000000002.5), "100000000000003");
    EXPECT_EQ(engine::ToText(-100000000000002.5), "-100000000000003");
    EXPECT_EQ(engine::ToText(100000000000002.5, "N0"), "100,000,000,000,003");
    EXPECT_EQ(engine::ToText(100000000000002.5, "0"), "100000000000003");
    EXPECT_EQ(engine::ToText(1125899906842624.25, "G17"), "1125899906842624.3");
    // off the half: the nearest
    EXPECT_EQ(engine::ToText(4893390.25f), "4893390");
    EXPECT_EQ(engine::ToText(100000000000002.4), "100000000000002");
    EXPECT_EQ(engine::ToText(100000000000002.6), "100000000000003");
}

// Integers keep their exact digits instead of the fifteen of a double, as the two 64-bit limits
// show. The number after D is a minimum count of digits that leaves out the sign, so -5 gives
// "-05" and 100 is not cut.
TEST(NumberFormat, StandardFormatsOfIntegers) {
    EXPECT_EQ(engine::ToText(1234567, "N0"), "1,234,567");
    EXPECT_EQ(engine::ToText(-1234567, "N2"), "-1,234,567.00");
    EXPECT_EQ(engine::ToText(999, "N0"), "999");
    EXPECT_EQ(engine::ToText(7, "F1"), "7.0");
    EXPECT_EQ(engine::ToText(5, "D2"), "05");
    EXPECT_EQ(engine::ToText(-5, "D2"), "-05");
    EXPECT_EQ(engine::ToText(100, "D2"), "100");
    EXPECT_EQ(engine::ToText(0, "D"), "0");
    EXPECT_EQ(engine::ToText(1200, "G"), "1200");
    EXPECT_EQ(engine::ToText(123456, "G2"), "1.2E+05");
    EXPECT_EQ(engine::ToText(std::numeric_limits<std::int64_t>::min(), ""), "-9223372036854775808");
    EXPECT_EQ(engine::ToText(std::numeric_limits<std::uint64_t>::max(), "N0"), "18,446,744,073,709,551,615");
    EXPECT_EQ(engine::ToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

// In a pattern 0 forces a digit and # writes one only where the number has it, so 0.5 gives "0.50"
// with "#,##0.00" but ".5" with "#.##". Semicolons separate the texts for positive, negative and
// zero. The section is settled after rounding, so -0.2 reads "zero", and the negative section adds
// no minus of its own.
TEST(NumberFormat, CustomFormats) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {7, "00", "07"},
        {0, "00", "00"},
        {123, "00", "123"},
        {-5, "00", "-05"},
        {5.5, "00", "06"},
        {-0.4, "00", "00"},
        // "#,##" writes nothing for zero (and anything that rounds to it); callers special-case it.
        {0, "#,##", ""},
        {0.4, "#,##", ""},
        {12, "#,##", "12"},
        {1000, "#,##", "1,000"},
        {1234.5, "#,##", "1,235"},
        {1234567, "#,##", "1,234,567"},
        {-1234567, "#,##", "-1,234,567"},
        {1.25, "0.0", "1.3"},
        {3, "0.0", "3.0"},
        {0, "0.0", "0.0"},
        {-0.04, "0.0", "0.0"},
        {2.5, "0.00", "2.50"},
        {1.005, "0.00", "1.01"},
        {1234.5, "#,##0.00", "1,234.50"},
        {0.5, "#,##0.00", "0.50"},
        {0.5, "#.##", ".5"},
        {0, "#.##", ""},
        {2, "0.##", "2"},
        {2.125, "0.##", "2.13"},
        {0.25, "0%", "25%"},
        {1234567, "#,##0,", "1,235"},  // a comma before the point divides by a thousand
        {5, "'$'0", "$5"},
        {5, "\\#0", "#5"},
        {5, "n=0 !", "n=5 !"},
        {5, "0;(0);zero", "5"},
        {-5, "0;(0);zero", "(5)"},
        {0, "0;(0);zero", "zero"},
        {-0.2, "0;(0);zero", "zero"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ToText(c.value, c.format), c.text) << c.value << " " << c.format;

    // Integers take the same custom forms with their exact digits.
    EXPECT_EQ(engine::ToText(0, "#,##"), "");
    EXPECT_EQ(engine::ToText(1234567, "#,##"), "1,234,567");
    EXPECT_EQ(engine::ToText(std::int64_t{12345678901234}, "#,##0"), "12,345,678,901,234");
    EXPECT_EQ(engine::ToText(7, "00"), "07");
    EXPECT_EQ(engine::ToText(5, "0.00"), "5.00");
}

// A refused format gives false and an empty string. The empty string alone does not prove failure,
// since "#,##" gives the same for zero; the result of TryToText tells them apart.
TEST(NumberFormat, UnsupportedFormatsFailWithoutText) {
    const char* formats[] = {"X", "x2", "E3", "C", "P", "R", "Q", "0.0E+0", "0e0"};
    for (const char* format : formats) {
        // Starts with text so that a failed call that leaves the old content in place is caught.
        std::string out = "stale";
        EXPECT_FALSE(engine::TryToText(1.5, format, out)) << format;
        EXPECT_EQ(out, "") << format;
        EXPECT_EQ(engine::ToText(15, format), "") << format;
    }
    std::string out;
    EXPECT_FALSE(engine::TryToText(1.5, "D2", out));  // "D" is for integers only
    EXPECT_FALSE(engine::TryToText(1.5f, "D", out));
    // A letter with three digits is no standard format, so it is a custom one of literals.
    EXPECT_EQ(engine::ToText(5, "N123"), "N123");
}

// The large-number short form of the counters: the number divided as a float, then "N0", "N1"
// or "N2" and a suffix.
std::string shortNumber(int number) {
    // A float keeps about seven digits, so large counts are already rounded here: 2147483647
    // becomes 2147483648. The seven-digit rule of ToText then applies to the quotient.
    const auto f = static_cast<float>(number);
    // The limits are strict and tested from the largest down, so the order matters: 1000000 is not
    // above a million and goes on to the thousands. Numbers up to 1000, negative ones included,
    // fail every comparison and come out in full.
    if (number > 100'000'000) return engine::ToText(f / 1'000'000.0f, "N0") + "M";
    if (number > 10'000'000) return engine::ToText(f / 1'000'000.0f, "N1") + "M";
    if (number > 1'000'000) return engine::ToText(f / 1'000'000.0f, "N2") + "M";
    if (number > 100'000) return engine::ToText(f / 1'000.0f, "N0") + "K";
    if (number > 10'000) return engine::ToText(f / 1'000.0f, "N1") + "K";
    if (number > 1'000) return engine::ToText(f / 1'000.0f, "N2") + "K";
    return engine::ToText(number);
}

// The unit is picked from the whole number before the quotient is rounded. So 999999 is divided to
// 999.999, rounds to 1,000 and keeps the K.
TEST(NumberFormat, FloatNumberFormsGiveTheCounterTexts) {
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {
        {1000, "1000"},      {1001, "1.00K"},     {1500, "1.50K"},        {10001, "10.0K"},
        {15000, "15.0K"},    {999999, "1,000K"},  {1000000, "1,000K"},    {2500000, "2.50M"},
        {12345678, "12.3M"}, {100000001, "100M"}, {2147483647, "2,147M"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortNumber(c.number), c.text) << c.number;
}

}  // namespace
