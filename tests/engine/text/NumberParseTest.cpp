/*
 * Checks engine::TryParse, whose overload follows the type of the output variable: 32-bit and
 * 64-bit integers, double and float. The bool result tells success, and the output holds the value
 * read, or zero after a failure. Since zero is also a valid reading, as in "0", result and output
 * are checked together, and the loops preset the output to 99, a value no row expects.
 */
#include "engine/text/NumberParse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The range check is on the value, not the length: leading zeros do not count, so the long text
// ending in 2147483647 is accepted.
TEST(NumberParse, Int32AcceptsSignedDigitsWithBlanksAround) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"  42  ", 42},
        {"\t-7\r\n", -7},
        {"+5", 5},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"0000000000002147483647", 2147483647},
    };
    for (const Case& c : cases) {
        std::int32_t v = 99;
        EXPECT_TRUE(engine::TryParse(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

// Out-of-range text is refused, not wrapped or clamped, and blanks are allowed around the number
// but not between sign and digits.
TEST(NumberParse, Int32RefusesEverythingElseAndGivesZero) {
    const char* texts[] = {"",
                           " ",
                           "+",
                           "-",
                           "1.5",
                           "1,000",
                           "0x10",
                           "1e3",
                           "abc",
                           "12a",
                           "+-1",
                           "- 1",
                           "1 2",
                           "2147483648",
                           "-2147483649",
                           "99999999999999999999999",
                           "\xef\xbc\x91" /* full-width 1 */};
    for (const char* text : texts) {
        std::int32_t v = 99;
        EXPECT_FALSE(engine::TryParse(text, v)) << text;
        EXPECT_EQ(v, 0) << text;
    }
}

TEST(NumberParse, Int64HasItsOwnRange) {
    std::int64_t v = 0;
    EXPECT_TRUE(engine::TryParse("2147483648", v));
    EXPECT_EQ(v, 2147483648LL);
    EXPECT_TRUE(engine::TryParse("9223372036854775807", v));
    EXPECT_EQ(v, std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(engine::TryParse(" -9223372036854775808 ", v));
    EXPECT_EQ(v, std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(engine::TryParse("9223372036854775808", v));
    EXPECT_FALSE(engine::TryParse("-9223372036854775809", v));
    EXPECT_EQ(v, 0);
}

// Expected values are compared exactly, so the nearest double is required, not a close one. The
// point needs a digit on one side only. Too small an exponent still counts as success, while the
// refusal test below shows that too large a one does not.
TEST(NumberParse, DoubleAcceptsTheInvariantForms) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1.5", 1.5},
        {" -2.25 ", -2.25},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"0.1", 0.1},
        {"1e3", 1000},
        {"1E-3", 0.001},
        {"2e+5", 200000},
        {"-1.5E2", -150},
        {"0", 0},
        {"-0", 0},
        {"000.000", 0},
        {"1612345678.12346", 1612345678.12346},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"1e-400", 0},  // too small reads as zero
        {"1.7976931348623157e308", DBL_MAX},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {" -Infinity ", -std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        double v = 99;
        EXPECT_TRUE(engine::TryParse(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    double v = 0;
    // NaN is not equal to itself, so it cannot be a row in the table above.
    EXPECT_TRUE(engine::TryParse("NaN", v));
    EXPECT_TRUE(std::isnan(v));
}

// Some of these, such as "0x10", "inf" and "nan", are valid for strtod, so handing the text
// straight to it would accept too much.
TEST(NumberParse, DoubleRefusesOtherFormsAndOverflow) {
    const char* texts[] = {"",    " ",    ".",     "-",      "e5",       "1e",        "1e+",       "1,000",
                           "1,5", "0x10", "inf",   "nan",    "infinity", "+Infinity", "Infinityx", "1.2.3",
                           "--1", "1 2",  "1e400", "-1e400", "1.5f",     "1d"};
    for (const char* text : texts) {
        double v = 99;
        EXPECT_FALSE(engine::TryParse(text, v)) << text;
        EXPECT_EQ(v, 0) << text;
    }
}

TEST(NumberParse, FloatIsReadAsDoubleThenNarrowed) {
    float v = 0;
    EXPECT_TRUE(engine::TryParse("0.99", v));
    EXPECT_EQ(v, 0.99f);
    EXPECT_TRUE(engine::TryParse("6", v));
    EXPECT_EQ(v, 6.0f);
    // As a double this is slightly above FLT_MAX, yet it narrows to FLT_MAX, so a plain comparison
    // with that limit would wrongly refuse it.
    EXPECT_TRUE(engine::TryParse("3.4028235e38", v));
    EXPECT_EQ(v, FLT_MAX);
    EXPECT_TRUE(engine::TryParse("1e-50", v));
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(engine::TryParse("3.5e38", v));  // beyond a float, fine for a double
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(engine::TryParse("1,5", v));
    EXPECT_TRUE(engine::TryParse("-Infinity", v));
    EXPECT_EQ(v, -std::numeric_limits<float>::infinity());
}

}  // namespace
