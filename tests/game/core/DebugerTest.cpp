/*
 * These tests check the build settings in InitData and the Debuger log calls that depend on them.
 * Both keep their state per App, so a new App brings back the defaults and an empty log. The
 * Debuger tests write messages and then look for them among the captured engine log lines.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/core/Debuger.h"
#include "game/core/InitData.h"
#include "tests/support/GameFixture.h"

using engine::Log;
using engine::LogLevel;

namespace {

TEST(InitData, EveryRunStartsFromTheBuildDefaults) {
    {
        engine::App app(testing_support::quietOptions());
        EXPECT_EQ(InitData::Version(), "1.0.0");
        EXPECT_TRUE(InitData::IsPremiumPhone());
        EXPECT_FALSE(InitData::Cheat());
        EXPECT_FALSE(InitData::IsZhubo());
        EXPECT_TRUE(InitData::IsLog());
        EXPECT_FALSE(InitData::UseJSDebug());
        // The changed values must hold within this run and be gone in the next App, built after
        // this one has ended.
        InitData::SetCheat(true);
        InitData::SetVersion("2.0.1");
        InitData::SetIsLog(false);
        EXPECT_TRUE(InitData::Cheat());
        EXPECT_EQ(InitData::Version(), "2.0.1");
    }
    engine::App next(testing_support::quietOptions());
    EXPECT_FALSE(InitData::Cheat());
    EXPECT_EQ(InitData::Version(), "1.0.0");
    EXPECT_TRUE(InitData::IsLog());
}

TEST(Debuger, TheTwoSwitchesSilenceTheLevelsTheyOwn) {
    struct Case {
        bool isLog, enableLog;
        bool info, warning, error;  // written?
    };
    // IsLog switches off every level, errors included, while EnableLog covers only infos and
    // warnings.
    const Case cases[] = {
        {true, true, true, true, true},
        {true, false, false, false, true},  // EnableLog leaves errors alone
        {false, true, false, false, false},
        {false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // Every case writes the same texts, so it needs a fresh App: an "m1" left from the first
        // case would spoil the second.
        engine::App app(testing_support::quietOptions());
        InitData::SetIsLog(c.isLog);
        Debuger::SetEnableLog(c.enableLog);
        Debuger::Log("m1");
        Debuger::LogWarning("w1");
        Debuger::LogError("e1");
        Debuger::LogGreen("g1");
        SCOPED_TRACE(testing::Message() << "IsLog " << c.isLog << " EnableLog " << c.enableLog);
        EXPECT_EQ(Log::Contains("m1", LogLevel::Info), c.info);
        EXPECT_EQ(Log::Contains("<color=green>g1</color>", LogLevel::Info), c.info);
        EXPECT_EQ(Log::Contains("w1", LogLevel::Warning), c.warning);
        EXPECT_EQ(Log::Contains("e1", LogLevel::Error), c.error);
    }
}

TEST(Debuger, MessagesOfAnyKindAreWrittenInTheirDefaultText) {
    engine::App app(testing_support::quietOptions());
    Debuger::Log(42);
    Debuger::Log(0.1);
    Debuger::Log(true);
    Debuger::LogBlue("{0}");  // braces in the info are not a format
    Debuger::LogWarning(std::string("text"), nullptr);
    // The lines are counted from the end, since others may come before them; this check keeps n -
    // 5 from wrapping below zero.
    ASSERT_GE(Log::Lines().size(), 5u);
    auto& lines = Log::Lines();
    auto n = lines.size();
    EXPECT_EQ(lines[n - 5].text, "42");
    EXPECT_EQ(lines[n - 4].text, "0.1");
    EXPECT_EQ(lines[n - 3].text, "True");
    EXPECT_EQ(lines[n - 2].text, "<color=blue>{0}</color>");
    EXPECT_EQ(lines[n - 1].text, "text");
    EXPECT_EQ(lines[n - 1].level, LogLevel::Warning);
}

}  // namespace
