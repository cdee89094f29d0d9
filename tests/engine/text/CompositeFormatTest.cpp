/*
 * Checks composite formats of the form {index,width:format} with a table of valid cases, a table
 * of malformed ones and a few clock texts. TryFormat reports success and puts the text into a
 * string of the caller, while Format returns the text and gives an empty one on failure.
 */
#include "engine/text/CompositeFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::FormatArg;

TEST(CompositeFormat, FormatsItemsLikeTheRuntime) {
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
        const char* text;
    };
    // A positive width pads on the left, a negative one on the right, and neither cuts: 42 at
    // width 5 gets three spaces before it, abcd at width 2 stays whole. Inserted text is not
    // scanned for items again, so an argument {1} comes out as it is.
    const Case cases[] = {
        {"{0}", {5}, "5"},
        {"{0} and {1}", {"a", 2.5}, "a and 2.5"},
        {"{1}{0}{1}", {"x", "y"}, "yxy"},
        {"[{1,5}]", {0, 42}, "[   42]"},
        {"[{0,-5}]", {"ab"}, "[ab   ]"},
        {"[{0,2}]", {"abcd"}, "[abcd]"},
        {"[{0,3}]", {"\xe6\x97\xa5\xe6\x9c\xac"}, "[ \xe6\x97\xa5\xe6\x9c\xac]"},  // counted in characters
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:00}:{1:00}", {2, 5}, "02:05"},
        {"{0 , 4 :D3}", {7}, " 007"},
        {"{0:0.0}", {std::int64_t{5}}, "5.0"},
        {"{0:#,##}", {0}, ""},
        {"{0:}", {5}, "5"},
        {"{0:'n='0}", {5}, "n=5"},
        {"{0:{{}}}", {5}, "{}"},  // escaped braces reach the number format as literals
        {"{{0}} {0}", {1}, "{0} 1"},
        {"}}{{", {}, "}{"},
        {"{0}", {"{1}"}, "{1}"},
        {"{0}{1}", {'x', static_cast<signed char>(7)}, "x7"},
        {"{0}", {true}, "True"},
        {"{0}", {false}, "False"},
        {"[{0}]", {FormatArg()}, "[]"},
        {"[{0}]", {static_cast<const char*>(nullptr)}, "[]"},
        {"{0:N0}", {"text"}, "text"},  // text ignores the number format
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1e15}, "1E+15"},
        {"${0}", {10.0f - 0.01f}, "$9.99"},
        {"<color=green>{0}</color>", {"hi"}, "<color=green>hi</color>"},
        {"{0}.{1}", {"Ns.Type", "name"}, "Ns.Type.name"},
        {"no items", {1, 2}, "no items"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_TRUE(engine::TryFormat(c.format, c.args, out)) << c.format;
        EXPECT_EQ(out, c.text) << c.format;
    }
}

TEST(CompositeFormat, MalformedFormatsAndMissingArgumentsFailWithEmptyText) {
    const char* formats[] = {"x{",   "x}y",  "{0",    "{0,}",  "{0,-}", "{0,x}",     "{0:N0", "{1}", "{a}",
                             "{ 0}", "{-1}", "{0 1}", "{0:{}", "{0:}}", "{9999999}", "{0:D2}" /* a double */};
    // One double is the only argument, so {1} and {9999999} fail for want of an argument and D2
    // fails on the type.
    const std::vector<FormatArg> args = {1.5};
    for (const char* format : formats) {
        // Filled beforehand, so the check proves that a failure clears the string.
        std::string out = "stale";
        EXPECT_FALSE(engine::TryFormat(format, args, out)) << format;
        EXPECT_EQ(out, "") << format;
    }
    // The part already formatted before the missing argument is dropped too.
    EXPECT_EQ(engine::Format("ok {0} then {1}", 1), "");
    EXPECT_EQ(engine::Format("{0}-{1}", 1, "b"), "1-b");
}

TEST(CompositeFormat, ComposesTheTimeTexts) {
    // "minutes:seconds" of a count of seconds, two digits each.
    const double count = 125.7;
    // The cast cuts 125.7 to 125; 125 / 60 is 2 and 125 % 60 is 5.
    const int whole = static_cast<int>(count);
    EXPECT_EQ(engine::Format("{0:00}:{1:00}", whole / 60, whole % 60), "02:05");
    EXPECT_EQ(engine::Format("{0:00}:{1:00}:{2:00}", 3661 / 3600, 3661 / 60 % 60, 3661 % 60), "01:01:01");
    // "00" pads and never cuts: the hour place of a clock that must wrap needs a cut of its own.
    EXPECT_EQ(engine::Format("{0:00}", 100), "100");
}

}  // namespace
