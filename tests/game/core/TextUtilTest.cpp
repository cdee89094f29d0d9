/*
 * Checks that numbered placeholders are filled from the arguments and that type names are joined
 * with member names. Each test builds its own quiet App and then reads two things: the returned
 * text, and the warning lines in the shared Log. A failed call has to return an empty text and log
 * its reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/core/InitData.h"
#include "game/core/TextUtil.h"
#include "game/core/Tools.h"
#include "tests/support/GameFixture.h"

using engine::FormatArg;
using engine::Log;
using engine::LogLevel;

namespace {

class TextUtilTest : public ::testing::Test {
protected:
    engine::App app{testing_support::quietOptions()};
    // Compares the whole line and its level, so the same words logged at another level, or with
    // more text around them, do not count.
    bool warned(const std::string& text) {
        for (auto& l : Log::Lines())
            if (l.level == LogLevel::Warning && l.text == text) return true;
        return false;
    }
};

TEST_F(TextUtilTest, FormatsOneToThreeArgumentsAndArrays) {
    EXPECT_EQ(TextUtil::Format("{0}", 5), "5");
    EXPECT_EQ(TextUtil::Format("{0} and {1}", "a", 2.5), "a and 2.5");
    // The number picks the argument, not the position: {2} is the third argument, hence 321.
    EXPECT_EQ(TextUtil::Format("{2}{1}{0}", 1, 2, 3), "321");
    EXPECT_EQ(TextUtil::Format("{0:N0} coins", 1234567), "1,234,567 coins");
    EXPECT_EQ(TextUtil::Format(std::string("{0}/{1}"), 3, 10), "3/10");
    const std::vector<FormatArg> args{"x", FormatArg(), 7};
    EXPECT_EQ(TextUtil::Format("{0}{1}{2}", &args), "x7");  // a missing entry of an array reads as ""
    // the shared builder starts empty each time
    EXPECT_EQ(TextUtil::Format("{0}", "first"), "first");
    EXPECT_EQ(TextUtil::Format("{0}", "second"), "second");
    EXPECT_FALSE(Log::Contains("invalid", LogLevel::Warning));
}

TEST_F(TextUtilTest, MissingPiecesGiveNothingAndAWarning) {
    const char* none = nullptr;
    struct Case {
        std::string result;
        const char* warning;
    };
    // The null pointer has a type so that the call picks the array overload.
    const std::vector<FormatArg>* noArray = nullptr;
    // The calls run while this table is built, so all the warnings are already in the log when the
    // loop below starts. Rows that share a warning text cannot be told apart by it.
    const Case cases[] = {
        {TextUtil::Format(none, 1), "Format is invalid."},
        {TextUtil::Format(none, 1, 2, 3), "Format is invalid."},
        {TextUtil::Format("{0}", none), "Args exits invalid."},
        {TextUtil::Format("{0}{1}", 1, none), "Args exits invalid."},
        {TextUtil::Format("{0}{1}{2}", 1, 2, FormatArg()), "Args exits invalid."},
        {TextUtil::Format("{0}", noArray), "Args is invalid."},
        {TextUtil::Format(std::string("{0}"), noArray), "Args is invalid."},
        {TextUtil::Format("{1}", 1), "Format does not fit its arguments: {1}"},
        {TextUtil::Format("{0", 1), "Format does not fit its arguments: {0"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.result, "");
        EXPECT_TRUE(warned(c.warning)) << c.warning;
    }
    // the next call is not disturbed by a failed one
    EXPECT_EQ(TextUtil::Format("{0}", 1), "1");
}

TEST_F(TextUtilTest, WarningsGoThroughTheLoggingSwitch) {
    InitData::SetIsLog(false);
    EXPECT_EQ(TextUtil::Format(static_cast<const char*>(nullptr), 1), "");
    EXPECT_FALSE(warned("Format is invalid."));
}

TEST_F(TextUtilTest, FullNamesOfTypes) {
    // An empty member name leaves out the dot as well.
    EXPECT_EQ(TextUtil::GetFullName<Tools>(""), "Tools");
    EXPECT_EQ(TextUtil::GetFullName<Tools>("flyItem"), "Tools.flyItem");
    EXPECT_EQ(TextUtil::GetFullName(&typeid(TextUtil), "x"), "TextUtil.x");
    EXPECT_EQ(TextUtil::GetFullName(nullptr, "x"), "");
    EXPECT_TRUE(warned("Type is invalid."));
}

}  // namespace
