/*
 * Checks the general helpers for number and time texts, time stamps, screen scaling, shuffling,
 * child objects, flying copies and text files. Most tests use a fixture with a quiet App and
 * compare tables of inputs with exact texts, chosen around the limits where the form changes.
 * Clock, screen, language and random values are set through the engine's static classes before the
 * helper is called. The file tests at the end build their own App instead, because the folders
 * have to be in its options when it is made.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemLanguage.h"
#include "engine/time/DateTime.h"
#include "game/core/ClassExtensions.h"
#include "game/core/LocalizationController.h"
#include "game/core/ShuffleExtensions.h"
#include "game/core/TimeUtils.h"
#include "game/core/Tools.h"
#include "tests/support/GameFixture.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::GameObject;
using engine::TimeSpan;

namespace {

// Stands in for a canvas image: a widget with a colour.
class FakeImage : public engine::Behaviour {
public:
    engine::Color color;
};

class ToolsTest : public ::testing::Test {
protected:
    engine::App app{testing_support::quietOptions()};
};

TEST_F(ToolsTest, NumberStringPicksItsUnitAndPrecisionByTheSize) {
    // Each limit still belongs to the smaller form: 1000 is plain and 1001 becomes 1.00K. Up to
    // 10000 there are two decimals, up to 100000 one, and up to 1000000 none, so a full million
    // reads 1,000K. Then M starts over with two decimals. Negative numbers lie below the first
    // limit and stay plain.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {999, "999"},         {1000, "1000"},       {1001, "1.00K"},
        {1005, "1.01K"},    {1500, "1.50K"},      {10000, "10.00K"},    {10001, "10.0K"},
        {15000, "15.0K"},   {100000, "100.0K"},   {100001, "100K"},     {1000000, "1,000K"},
        {1000001, "1.00M"}, {2500000, "2.50M"},   {15000000, "15.0M"},  {100000001, "100M"},
        {-5000, "-5000"},   {INT_MAX, "2,147M"},
    };
    for (auto& [number, text] : cases) EXPECT_EQ(Tools::getNumberString(number), text) << number;
}

TEST_F(ToolsTest, GroupedNumbersShowZeroAsZero) {
    EXPECT_EQ(Tools::getToString(1234567), "1,234,567");
    EXPECT_EQ(Tools::getToString(0), "0");
    EXPECT_EQ(Tools::getToString(0.0), "0");
    EXPECT_EQ(Tools::getToString(999), "999");
    EXPECT_EQ(Tools::getToString(-1234), "-1,234");
    // The fraction is rounded, not cut off: .6 lifts the last digit to 8.
    EXPECT_EQ(Tools::getToString(1234567.6), "1,234,568");
}

TEST_F(ToolsTest, TimeTextsWithUntranslatedUnits) {
    // Three numbers mean hours, minutes and seconds, and four begin with days. Once there are
    // days, minutes are not shown: 2 days and 30 minutes give only the days and a second space,
    // while exactly 2 days end in one space.
    const std::pair<TimeSpan, const char*> spans[] = {
        {TimeSpan(2, 5, 0, 0), "2d 5h "},   {TimeSpan(3, 20, 0), "3h 20m"}, {TimeSpan(0, 20, 5), "20m 5s"},
        {TimeSpan(0, 0, 5), "5s"},          {TimeSpan(2, 0, 0, 0), "2d "},  {TimeSpan(2, 0, 30, 0), "2d  "},
        {TimeSpan::Zero, "0s"},             {TimeSpan(1, 0, 0), "1h "},
    };
    for (auto& [span, text] : spans) EXPECT_EQ(Tools::getTimeStr(span), text) << span.ToString();

    // The form for plain seconds has no hours, so 3600 reads as 60 minutes. From 60 on the seconds
    // are kept even when they are 0.
    const std::pair<int, const char*> seconds[] = {
        {7, "7s"}, {59, "59s"}, {60, "1m 0s"}, {65, "1m 5s"}, {3600, "60m 0s"}};
    for (auto& [t, text] : seconds) EXPECT_EQ(Tools::getTimeStr(t), text) << t;
}

TEST_F(ToolsTest, TimeTextsTranslateTheirUnitLetters) {
    // The language is set before the controller is added, so that it comes up with the Chinese
    // texts.
    engine::DeviceLanguage::Set(engine::SystemLanguage::ChineseSimplified);
    GameObject::Create("LocalizationController")->AddComponent<LocalizationController>();
    EXPECT_EQ(Tools::getTimeStr(TimeSpan(0, 20, 5)), "20分 5秒");
    EXPECT_EQ(Tools::getTimeStr(TimeSpan(2, 5, 0, 0)), "2天 5时 ");
    EXPECT_EQ(Tools::getTimeStr(65), "1分 5秒");
}

TEST_F(ToolsTest, ClockTextsAndPaddedIntegers) {
    // The hours keep only their last two digits: 360000 seconds are 100 hours and read 00, and
    // 363599 is one second short of 101 hours and reads 00:59:59. A negative time counts as zero.
    const std::pair<int, const char*> clock[] = {
        {3661, "01:01:01"}, {0, "00:00:00"}, {-5, "00:00:00"}, {59, "00:00:59"},
        {86399, "23:59:59"}, {360000, "00:00:00"}, {363599, "00:59:59"},
    };
    for (auto& [t, text] : clock) EXPECT_EQ(TimeUtils::getTimeString1(t), text) << t;

    struct Pad {
        int num, length;
        const char* text;
    };
    // The results fit one zero put in front of the number and the last length characters kept: 123
    // becomes 0123 and then 23. Only one zero is added, so 5 with length 4 gives 05, and a length
    // of zero or less gives an empty text.
    const Pad pads[] = {{7, 2, "07"}, {123, 2, "23"}, {5, 1, "5"}, {0, 2, "00"},
                        {5, 4, "05"}, {5, 0, ""},     {5, -1, ""}};
    for (auto& p : pads)
        EXPECT_EQ(TimeUtils::prefixInteger(p.num, p.length), p.text) << p.num << "," << p.length;
}

TEST_F(ToolsTest, WeekdaysAndWeekStartsBeginOnMonday) {
    // 2026-01-05 is a Monday
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(TimeUtils::ReturnWeeks(DateTime(2026, 1, 5 + day, 13, 0, 0)), day + 1) << day;

    const std::int64_t monday = DateTime(2026, 1, 5).ToUnixSeconds();
    EXPECT_EQ(TimeUtils::GetTimeStampDayStart(DateTime(2026, 1, 5, 23, 59, 59)), monday);
    // The 11th is the Sunday of the week that began on the 5th, so it must not count as the start
    // of a new week.
    EXPECT_EQ(TimeUtils::GetTimeStampWeekStart(DateTime(2026, 1, 11, 15, 30, 0)), monday);  // Sunday
    EXPECT_EQ(TimeUtils::GetTimeStampWeekStart(DateTime(2026, 1, 5)), monday);
    EXPECT_EQ(TimeUtils::GetTimeStampWeekStart(DateTime(2026, 1, 12)), monday + 7 * 86400);
    // The form that takes a stamp: 6 days and 1 hour after Monday's midnight is Sunday 01:00,
    // still the same week. Stamp 0 leads back to Monday, 29 December 1969, which makes the result
    // negative.
    EXPECT_EQ(TimeUtils::GetTimeStampWeekStart(static_cast<int>(monday + 6 * 86400 + 3600)), monday);
    // 1970-01-01 was a Thursday
    EXPECT_EQ(TimeUtils::GetTimeStampWeekStart(0), -3 * 86400);
}

TEST_F(ToolsTest, TrustedStampsIgnoreTheDeviceClockAndLocalStampsFollowIt) {
    const DateTime utc(2026, 3, 1, 10, 0, 0, DateTimeKind::Utc);
    const std::int64_t unix = utc.ToUnixSeconds();
    // Three separate shifts are in play: the true UTC time, a zone two hours ahead, and a device
    // clock one day ahead. Each helper below includes a different set of them, so a wrong mix
    // shows as a difference of 7200 or 86400 seconds.
    engine::Clocks::SetUtcNow(utc);
    engine::Clocks::SetZoneOffsetSeconds(2 * 3600);
    engine::Clocks::SetDeviceSkewSeconds(86400);  // the player moved the device a day ahead

    // The Tools stamp has neither shift, and Tools::Now adds the zone only, 10:00 becoming 12:00.
    EXPECT_EQ(Tools::GetTimeStamp(), unix);
    EXPECT_EQ(Tools::Now(), DateTime(2026, 3, 1, 12, 0, 0));
    // The TimeUtils stamps add the device's day and the zone, 93600 seconds together.
    // GetTimeStampMs adds the day alone, and its result is in seconds.
    EXPECT_EQ(TimeUtils::GetTimeStamp(), unix + 86400 + 2 * 3600);
    EXPECT_EQ(TimeUtils::GetTimeStampInt(), unix + 86400 + 2 * 3600);
    EXPECT_DOUBLE_EQ(TimeUtils::GetTimeStampMs(), static_cast<double>(unix + 86400));
    // The argument is local time, so the zone is taken off again: 02:00 on the first day is stamp
    // 0.
    EXPECT_EQ(Tools::ConvertDateTimeInt(DateTime(1970, 1, 1, 2, 0, 0)), 0);
    EXPECT_EQ(Tools::ConvertDateTimeInt(DateTime(2026, 3, 1, 12, 0, 0)), unix);
}

TEST_F(ToolsTest, LocalStampsRoundHalfSecondsToEven) {
    // Without a zone shift the local stamp can be compared directly with the UTC seconds.
    engine::Clocks::SetZoneOffsetSeconds(0);
    const DateTime even(2026, 3, 1, 10, 0, 0, DateTimeKind::Utc);  // an even second
    // Half a second after an even second goes down to it, while 1.5 goes up to 2, the next even
    // one. 1.499 is below the half and goes to 1.
    engine::Clocks::SetUtcNow(even.AddMilliseconds(500));
    EXPECT_EQ(TimeUtils::GetTimeStamp(), even.ToUnixSeconds());
    engine::Clocks::SetUtcNow(even.AddMilliseconds(1500));
    EXPECT_EQ(TimeUtils::GetTimeStamp(), even.ToUnixSeconds() + 2);
    engine::Clocks::SetUtcNow(even.AddMilliseconds(1499));
    EXPECT_EQ(TimeUtils::GetTimeStamp(), even.ToUnixSeconds() + 1);
    // This stamp is not rounded and keeps the milliseconds as a fraction.
    EXPECT_DOUBLE_EQ(TimeUtils::GetTimeStampMs(),
                     static_cast<double>(even.ToUnixSeconds() * 1000 + 1499) * 0.001);
}

TEST_F(ToolsTest, ADeviceClockFarAheadHoldsTheShortStampAtItsLimit) {
    // The seconds up to the year 2200 do not fit a 32-bit int. The wide stamp goes on counting,
    // and the short one stays at INT_MAX instead of turning negative.
    engine::Clocks::SetUtcNow(DateTime(2200, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_GT(TimeUtils::GetTimeStamp(), INT_MAX);
    EXPECT_EQ(TimeUtils::GetTimeStampInt(), INT_MAX);
}

TEST_F(ToolsTest, ScreenSizeNumbersMeetBothEndsAndExtrapolate) {
    struct Case {
        int width, height;
        float expected;
    };
    // 10 at a tall phone, 20 at a tablet
    const Case cases[] = {
        {46182, 100000, 10.0f}, {750, 1000, 20.0f},       // upright: the two anchors
        {216533, 100000, 10.0f}, {4000, 3000, 20.0f},     // lying
        {1080, 1920, 13.4936f},                          // between, upright
        {30000, 100000, 4.3848f},                        // taller than the tall phone
    };
    for (auto& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        EXPECT_NEAR(Tools::getNumberDependingOnScreenSize(10, 20), c.expected, 2e-3)
            << c.width << "x" << c.height;
    }
}

TEST_F(ToolsTest, ShuffleSwapsFromTheBackWithTheEngineRandom) {
    const std::vector<int> four{1, 2, 3, 4};
    // Draws of 0 swap each place, from the last down to the second, with the first: 1234 becomes
    // 4231, then 3241, then 2341. The fourth scripted value must still be there afterwards.
    engine::Random::Script({0.0f, 0.0f, 0.0f, 0.25f});
    EXPECT_EQ(ShuffleExtensions::Shuffle(four), (std::vector<int>{2, 3, 4, 1}));
    EXPECT_FLOAT_EQ(engine::Random::value(), 0.25f);  // three draws for four places

    // Draws close to 1 pick the place itself each time, so the order stays.
    engine::Random::Script({0.99f, 0.99f, 0.99f});
    EXPECT_EQ(ShuffleExtensions::Shuffle(four), four);

    engine::Random::Script({0.5f});
    EXPECT_EQ(ShuffleExtensions::Shuffle(std::vector<int>{}), std::vector<int>{});
    EXPECT_EQ(ShuffleExtensions::Shuffle(std::vector<std::string>{"only"}), std::vector<std::string>{"only"});
    EXPECT_FLOAT_EQ(engine::Random::value(), 0.5f);  // no draw for none or one
}

TEST_F(ToolsTest, ChildUtilitiesShowCopyAndClear) {
    auto* group = GameObject::Create("Group");
    auto* cellTemplate = GameObject::Create("Template");
    // A scale other than 1 makes it visible below that a new cell gets its scale reset instead of
    // keeping the template's.
    cellTemplate->transform().localScale = {2, 2, 2};
    for (auto name : {"a", "b", "c"}) GameObject::Create(name, group);

    Tools::enableGO(&group->transform(), 1);
    EXPECT_FALSE(group->child(0)->activeSelf());
    EXPECT_TRUE(group->child(1)->activeSelf());
    EXPECT_FALSE(group->child(2)->activeSelf());
    // An index that fits no child hides them all.
    Tools::enableGO(&group->transform(), -1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(group->child(i)->activeSelf());

    // A child that exists is returned as it is, and a copy is made only when the index lies past
    // the end.
    EXPECT_EQ(Tools::getCell(&group->transform(), 1, cellTemplate), &group->child(1)->transform());
    auto* copy = Tools::getCell(&group->transform(), 3, cellTemplate);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &group->transform());
    EXPECT_EQ(copy->gameObject()->name(), "Template(Clone)");
    EXPECT_EQ(copy->localScale.x, 1.0f);
    EXPECT_TRUE(engine::Log::Contains("cell: 3"));
    // Without a template the first child is copied. Only one cell is added, even for index 9, so
    // the group grows from 4 to 5.
    auto* fromFirst = Tools::getCell(&group->transform(), 9);
    ASSERT_NE(fromFirst, nullptr);
    EXPECT_EQ(fromFirst->gameObject()->name(), "a(Clone)");
    EXPECT_EQ(group->childCount(), 5u);

    // There is nothing to copy in an empty parent without a template, and a negative index or a
    // null parent gives null as well.
    auto* empty = GameObject::Create("Empty");
    EXPECT_EQ(Tools::getCell(&empty->transform(), 0), nullptr);
    EXPECT_EQ(Tools::getCell(&group->transform(), -1), nullptr);
    EXPECT_EQ(Tools::getCell(nullptr, 0), nullptr);

    Tools::removeChildsInParent(&group->transform());
    // The children are checked after a frame, by which time the removal has been carried out.
    app.runFrames(1);
    EXPECT_EQ(group->childCount(), 0u);
}

TEST_F(ToolsTest, AFlyingCopyReachesTheImageWhichThenPulses) {
    auto* item = GameObject::Create("Coin");
    GameObject::Create("Shine", item);
    item->transform().setPosition({100, 200, 0});
    item->transform().localScale = {2, 2, 2};
    // The counter needs a parent of its own because the pulse is made next to it, under the panel.
    auto* panel = GameObject::Create("Panel");
    auto* counter = GameObject::Create("Counter", panel);
    counter->transform().setPosition({500, 1800, 0});
    auto* image = counter->AddComponent<FakeImage>();

    Tools::flyItem(&item->transform(), image);
    ASSERT_EQ(item->childCount(), 2u);
    // The copy starts as a child of the item, after Shine. The Ref allows asking later whether it
    // has been destroyed.
    engine::Ref<GameObject> copy = item->child(1);
    EXPECT_EQ(copy->name(), "Coin(Clone)");
    EXPECT_EQ(copy->childCount(), 1u);  // the item's own children came along, not the copy itself
    EXPECT_EQ(copy->transform().localScale.x, 1.0f);

    // Half of the flight: from 100 to 500 the middle is 300, and from 200 to 1800 it is 1000. The
    // margins allow for whole frames.
    app.advance(0.2);
    ASSERT_TRUE(copy);
    EXPECT_NEAR(copy->transform().position().x, 300, 20);  // an even speed: halfway at half time
    EXPECT_NEAR(copy->transform().position().y, 1000, 70);
    EXPECT_EQ(panel->childCount(), 1u);

    // After 0.45 seconds in all the copy has arrived and is gone, and only now does the pulse
    // appear.
    app.advance(0.25);
    EXPECT_FALSE(copy);
    ASSERT_EQ(panel->childCount(), 2u);
    engine::Ref<GameObject> pulse = panel->child(1);
    EXPECT_EQ(pulse->name(), "Counter(Clone)");
    // By this point the pulse is half transparent and a quarter larger. It is a copy of the
    // counter, so the real image keeps its full alpha, and after another 0.8 seconds the copy is
    // gone.
    app.advance(0.75);
    ASSERT_TRUE(pulse);
    EXPECT_NEAR(pulse->GetComponent<FakeImage>()->color.a, 0.5f, 0.05f);
    EXPECT_NEAR(pulse->transform().localScale.x, 1.25f, 0.05f);
    EXPECT_EQ(image->color.a, 1.0f);  // the image itself stays as it was
    app.advance(0.8);
    EXPECT_FALSE(pulse);
    EXPECT_EQ(panel->childCount(), 1u);
    EXPECT_EQ(item->childCount(), 1u);
}

TEST_F(ToolsTest, SetActive2ChangesOnlyWhatDiffers) {
    auto* go = GameObject::Create("Panel");
    ClassExtensions::SetActive2(go, false);
    EXPECT_FALSE(go->activeSelf());
    ClassExtensions::SetActive2(go, false);
    EXPECT_FALSE(go->activeSelf());
    ClassExtensions::SetActive2(go, true);
    EXPECT_TRUE(go->activeSelf());
    // Passing null only has to return without doing anything.
    ClassExtensions::SetActive2(nullptr, true);
}

TEST(ToolsLoadAsText, APlayerFileWinsOverTheResourceAndNeitherGivesNothing) {
    testing_support::TempDir content;
    testing_support::TempDir saves;
    // The folders come first, since opening an output stream does not create them. Each temporary
    // stream closes at the end of its statement, so the text is on disk before the App reads it.
    std::filesystem::create_directories(content.path() / "Resources");
    std::filesystem::create_directories(saves.path() / "gamedata");
    std::ofstream(content.path() / "Resources" / "Sheet.txt") << "from resources";
    std::ofstream(content.path() / "Resources" / "Other.txt") << "other resource";
    std::ofstream(saves.path() / "gamedata" / "Sheet.txt") << "from the player's files";

    // The document folder is the one that holds the save file, so the player's files are looked
    // for in gamedata beside it.
    auto options = testing_support::quietOptions(saves.file("save.db"));
    options.contentDir = content.path().string();
    engine::App app(options);
    EXPECT_EQ(Tools::GetDocumentPath(), saves.path().string() + "/");
    EXPECT_EQ(Tools::LoadAsText("Sheet"), "from the player's files");
    // The extension counts for the player's file only: there is no Sheet.csv there, so the
    // resource named Sheet is used.
    EXPECT_EQ(Tools::LoadAsText("Sheet", "csv"), "from resources");
    EXPECT_EQ(Tools::LoadAsText("Other"), "other resource");
    EXPECT_EQ(Tools::LoadAsText("Missing"), "");
}

TEST(ToolsLoadAsText, AGameKeptInMemoryHasNoDocumentFolder) {
    // No save path is given here, so there is no folder to name, and looking up a text still has
    // to end in an empty result.
    engine::App app(testing_support::quietOptions());
    EXPECT_EQ(Tools::GetDocumentPath(), "");
    EXPECT_EQ(Tools::LoadAsText("Missing"), "");
}

}  // namespace
