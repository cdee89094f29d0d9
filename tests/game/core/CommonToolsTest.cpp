/*
 * These tests pin down the helpers of CommonTools: random texts, text conversions and prefixed log
 * lines, date arithmetic, the native ad rectangle and the percentage roll. They run inside a live
 * App, because the helpers are checked through engine state such as the captured log lines, the
 * random source and the screen resolution. The tests set that state themselves before they judge a
 * result, by clearing the log, seeding the source or setting the resolution.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Screen.h"
#include "engine/time/DateTime.h"
#include "game/board/ItemType.h"
#include "game/core/CommonTools.h"
#include "tests/support/GameFixture.h"

using engine::DateTime;

namespace {

class CommonToolsTest : public ::testing::Test {
protected:
    engine::App app{testing_support::quietOptions()};
    // Adds up the captured lines of level Error, each comparison counting as 0 or 1. The count
    // runs from the last ClearLines, so a test clears first.
    static int errors() {
        int n = 0;
        for (const auto& l : engine::Log::Lines()) n += l.level == engine::LogLevel::Error;
        return n;
    }
};

TEST_F(CommonToolsTest, RandomTextsDrawFromTheirAlphabetsOnly) {
    const std::string digits = CommonTools::RandomNumbers(6);
    EXPECT_EQ(digits.size(), 6u);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;
    // At 200 letters a text that lacks one of the two cases is practically impossible, so the
    // checks below do not fail by chance.
    const std::string letters = CommonTools::RandomString(200);
    EXPECT_EQ(letters.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
              std::string::npos);
    EXPECT_NE(letters.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << "both cases";
    EXPECT_NE(letters.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);

    // The signs are the 32 printable ASCII characters that are not letters, digits or the space.
    std::set<char> signs;
    // With 4000 draws each of the 32 signs is due about 125 times, so a sign missing from the set
    // means it is missing from the alphabet.
    for (char c : CommonTools::GetRandomString(4000, false, false, false, true, "")) signs.insert(c);
    EXPECT_EQ(signs.size(), 32u);
    EXPECT_FALSE(signs.count(' '));
    // '!' and '~' are the first and last printable signs, while '@' and '`' sit just before 'A'
    // and 'a', where a range that is off by one would lose them.
    EXPECT_TRUE(signs.count('!') && signs.count('~') && signs.count('@') && signs.count('`'));

    // With all four flags off, the extra text alone is the alphabet.
    EXPECT_EQ(CommonTools::GetRandomString(50, false, false, false, false, "xy").find_first_not_of("xy"),
              std::string::npos);
    EXPECT_EQ(CommonTools::GetRandomString(0, true, true, true, true, ""), "");
    EXPECT_EQ(CommonTools::GetRandomString(-3, true, true, true, true, ""), "");
    // Not the game's seeded source: two calls differ, and the game's draws stay where they were.
    engine::Random::InitState(7);
    // The first value after seed 7 is noted and the source is seeded again. Had the two strings
    // below drawn from it, the value read after them would no longer match.
    const float next = engine::Random::value();
    engine::Random::InitState(7);
    EXPECT_NE(CommonTools::RandomString(32), CommonTools::RandomString(32));
    EXPECT_EQ(engine::Random::value(), next);
}

TEST_F(CommonToolsTest, ConversionsAndLogLines) {
    engine::Log::ClearLines();
    EXPECT_EQ(CommonTools::StringConverInt("42"), 42);
    EXPECT_EQ(errors(), 0);
    EXPECT_EQ(CommonTools::StringConverInt("abc"), 0);
    // A failed conversion also returns 0, so only the logged error tells it from a real zero.
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(engine::Log::Contains("string can't convert to int", engine::LogLevel::Error));
    EXPECT_FLOAT_EQ(CommonTools::StringConverFloat("2.5"), 2.5f);
    EXPECT_EQ(CommonTools::StringConverFloat("two"), 0);
    EXPECT_TRUE(engine::Log::Contains("string can't convert to float", engine::LogLevel::Error));
    EXPECT_TRUE(CommonTools::StringConverBool("TRUE"));
    EXPECT_TRUE(CommonTools::StringConverBool("true"));
    EXPECT_FALSE(CommonTools::StringConverBool("yes"));
    // Enum names match whatever their case, but only as a whole: "Coins" does not pass for "coin"
    // and gives an empty result.
    EXPECT_EQ(CommonTools::StringConvertEnum<ItemTypeNames>("coin"), ItemType::Coin);
    EXPECT_EQ(CommonTools::StringConvertEnum<ItemTypeNames>("GASHAPONTICKET"), ItemType::GashaponTicket);
    EXPECT_FALSE(CommonTools::StringConvertEnum<ItemTypeNames>("Coins"));
    EXPECT_TRUE(engine::Log::Contains("string can't convert to enum: Coins", engine::LogLevel::Error));

    struct Case {
        int type;
        const char* line;
    } cases[] = {{0, "x0"}, {1, "=====> x1"}, {2, "@@@@@@ x2"}, {3, "###### x3"}};
    for (const Case& c : cases) {
        engine::Log::ClearLines();
        CommonTools::Log("x" + std::to_string(c.type), c.type);
        ASSERT_EQ(engine::Log::Lines().size(), 1u);
        EXPECT_EQ(engine::Log::Lines()[0].text, c.line);
    }
    engine::Log::ClearLines();
    // Types outside 0 to 3 write nothing at all, not even the plain text.
    CommonTools::Log("x", 5);
    CommonTools::Log("x", -1);
    EXPECT_TRUE(engine::Log::Lines().empty());

    // The pointer is typed because the message names the type it points to, here "int".
    const int* missing = nullptr;
    int here = 1;
    CommonTools::ShowNullRefErrorLogs(&here, "count");
    EXPECT_TRUE(engine::Log::Lines().empty());
    CommonTools::ShowNullRefErrorLogs(missing, "count");
    EXPECT_TRUE(engine::Log::Contains("int count is null", engine::LogLevel::Error));
}

TEST_F(CommonToolsTest, DaysHoursAndTimeTexts) {
    // Despite its name, early is the later moment, two hours after late.
    const DateTime late(2026, 3, 1, 23, 0, 0), early(2026, 3, 2, 1, 0, 0);
    // IsNewDay asks whether 24 hours have passed, IsSameDay whether the calendar date is equal, so
    // both are false for this pair.
    EXPECT_FALSE(CommonTools::IsNewDay(late, early)) << "two hours over midnight";
    EXPECT_FALSE(CommonTools::IsSameDay(late, early));
    EXPECT_TRUE(CommonTools::IsNewDay(late, late.AddHours(24)));
    EXPECT_FALSE(CommonTools::IsNewDay(late, late.AddHours(23.99)));
    EXPECT_TRUE(CommonTools::IsSameDay(early, early.AddHours(22)));
    // The result is the second time minus the first, so swapping the arguments turns 2 hours into
    // -120 minutes.
    EXPECT_DOUBLE_EQ(CommonTools::InverseHours(late, early), 2);
    EXPECT_FLOAT_EQ(CommonTools::InverseMinute(early, late), -120);
    EXPECT_FLOAT_EQ(CommonTools::InverseMinute(late, late.AddSeconds(90)), 1.5f);

    // Fractions of a second are dropped and minutes never carry into hours: 125.7 is 2 * 60 + 5,
    // and 6000 / 60 stays 100 minutes.
    EXPECT_EQ(CommonTools::DoubleSecondToTime(125.7), "02:05");
    EXPECT_EQ(CommonTools::DoubleSecondToTime(0), "00:00");
    EXPECT_EQ(CommonTools::DoubleSecondToTime(59.99), "00:59");
    EXPECT_EQ(CommonTools::DoubleSecondToTime(6000), "100:00");

    struct Case {
        int number;
        const char* text;
    } numbers[] = {
        {7, "七"}, {23, "二十三"}, {4567, "四千五百六十七"}, {98765, "九万八千七百六十五"}, {11, "一十一"}};
    for (const Case& c : numbers) EXPECT_EQ(CommonTools::NumberToChinese(c.number), c.text) << c.number;
}

TEST_F(CommonToolsTest, TheNativeAdRectangleIsTakenFromTheScreenOnce) {
    engine::Screen::SetResolution(1000, 2000);
    // The width is 90% of the screen and the height fits 0.56 of that width, cut to a whole
    // number: 720 gives 648, and 362.88 becomes 362. The x of 50 centres it: (1000 - 900) / 2.
    EXPECT_EQ(CommonTools::GetNativeAdSize(), (CommonTools::Int2{900, 504}));
    EXPECT_EQ(CommonTools::GetNativeAdPos(1.7f), (CommonTools::Int2{50, 1156}));
    const auto rect = CommonTools::GetNativeAdPosAndSize();
    EXPECT_EQ(rect.width, 900);
    EXPECT_EQ(rect.height, 504);
    EXPECT_EQ(rect.x, 50);
    EXPECT_EQ(rect.y, 1156);
    engine::Screen::SetResolution(720, 1280);
    // NativeAdSize and NativeAdPos keep the values of the 1000 by 2000 screen, while
    // GetNativeAdSize works from the current one.
    EXPECT_EQ(CommonTools::NativeAdSize(), (CommonTools::Int2{900, 504})) << "kept from the first read";
    EXPECT_EQ(CommonTools::NativeAdPos(), (CommonTools::Int2{50, 1156}));
    EXPECT_EQ(CommonTools::GetNativeAdSize(), (CommonTools::Int2{648, 362}));
}

TEST_F(CommonToolsTest, ThePercentageRollIsBelowTheChance) {
    int hits = 0;
    for (int i = 0; i < 2000; ++i) hits += CommonTools::RandomProbability(25);
    // About 500 hits are expected; the limits are wide enough that chance alone will not cross
    // them.
    EXPECT_GT(hits, 300);
    EXPECT_LT(hits, 700);
    for (int i = 0; i < 200; ++i) {
        // The comparison is strict. This fits whole rolls from 1 to 100: 1 is not below 1, and 100
        // is below 100.5.
        EXPECT_FALSE(CommonTools::RandomProbability(1));
        EXPECT_TRUE(CommonTools::RandomProbability(100.5f));
    }
}

}  // namespace
