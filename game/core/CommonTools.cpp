/*
 * Draws random texts, converts and compares texts, measures time spans and works out where the
 * native ad goes. The text and time helpers keep no state between calls. The ad helpers share one
 * cached rectangle: the size is computed first, the position is derived from that size, and
 * opening the ad hands both to the publisher SDK.
 */
#include "game/core/CommonTools.h"

#include <cmath>
#include <random>

#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/device/Screen.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "game/core/Debuger.h"

namespace {
// The cached native-ad rectangle; zero until first read.
struct NativeAd {
    CommonTools::Int2 size;
    CommonTools::Int2 pos;
    bool posKnown = false;
};
NativeAd& nativeAd() {
    return engine::App::statics<NativeAd>();
}

// Folds ASCII letters only, whatever the locale; bytes of other characters pass unchanged and so
// must match exactly.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string CommonTools::GetRandomString(int length, bool useNum, bool useLow, bool useUpp, bool useSpe,
                                         const std::string& custom) {
    if (length <= 0) return "";
    std::string alphabet = custom;
    if (useNum) alphabet += "0123456789";
    if (useLow) alphabet += "abcdefghijklmnopqrstuvwxyz";
    if (useUpp) alphabet += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Walks the 94 visible ASCII characters from '!' to '~' and leaves out the 62 digits and
    // letters, which have their own switches; the space is not included.
    if (useSpe)
        for (char c = '!'; c <= '~'; ++c)
            if (!(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z')) alphabet += c;
    // Must come before the distribution is built: with no characters, size() - 1 would wrap round
    // to a huge upper bound.
    if (alphabet.empty()) {
        engine::Log::Error("GetRandomString: no characters to draw from");
        return "";
    }
    std::random_device secure;
    std::mt19937 generator(secure());
    // Both bounds are inclusive, hence the - 1. A character that appears twice in the alphabet,
    // say in custom and again among the digits, is drawn twice as often.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) out += alphabet[pick(generator)];
    return out;
}

// The roll starts at 1, so a probability of 1 or less never succeeds, while anything above 100
// always does.
bool CommonTools::RandomProbability(float probability) {
    return engine::Random::Range(1.0f, 100.0f) < probability;
}

void CommonTools::Log(const std::string& log, int type) {
    static constexpr const char* kPrefixes[] = {"", "=====> ", "@@@@@@ ", "###### "};
    // Keeps the index inside kPrefixes; a new prefix needs this upper bound raised too.
    if (type < 0 || type > 3) return;
    Debuger::Log(std::string(kPrefixes[type]) + log);
}

bool CommonTools::equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// A failed conversion and a real "0" both return 0; only the error line tells them apart.
int CommonTools::StringConverInt(const std::string& str) {
    std::int32_t value = 0;
    if (engine::TryParse(str, value)) return value;
    engine::Log::Error("string can't convert to int");
    return 0;
}

float CommonTools::StringConverFloat(const std::string& str) {
    float value = 0;
    if (engine::TryParse(str, value)) return value;
    engine::Log::Error("string can't convert to float");
    return 0;
}

// Only "true", in any letter case, counts; "1" or " true" with a space gives false, and no error
// is logged.
bool CommonTools::StringConverBool(const std::string& str) {
    return equalsIgnoringCase(str, "true");
}

// Compares calendar dates, unlike IsNewDay: 23:59 and 00:01 two minutes later are different days
// here, yet not a new day there.
bool CommonTools::IsSameDay(engine::DateTime time1, engine::DateTime time2) {
    return time1.Date() == time2.Date();
}

bool CommonTools::IsNewDay(engine::DateTime before, engine::DateTime after) {
    return (after - before).TotalDays() >= 1;
}

// Negative when after is the earlier time.
double CommonTools::InverseHours(engine::DateTime before, engine::DateTime after) {
    return (after - before).TotalHours();
}

float CommonTools::InverseMinute(engine::DateTime before, engine::DateTime after) {
    return static_cast<float>((after - before).TotalMinutes());
}

std::string CommonTools::DoubleSecondToTime(double count) {
    const double whole = std::trunc(count);
    const long long minutes = static_cast<long long>(whole) / 60;
    // For 125.7 the minutes are 125 / 60 = 2 and the remainder 5.7 is cut to 5. Minutes do not
    // roll over into hours, so 3725 gives 62:05.
    const long long seconds = static_cast<long long>(std::trunc(std::fmod(count, 60)));
    return engine::ToText(minutes, "00") + ":" + engine::ToText(seconds, "00");
}

std::string CommonTools::NumberToChinese(int number) {
    static constexpr const char* kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static constexpr const char* kUnits[] = {"", "", "十", "百", "千", "万"};
    const std::string text = std::to_string(number);
    const char first = text[0];
    const std::string numeral = first >= '1' && first <= '9' ? kDigits[first - '0'] : kDigits[0];
    if (text.size() == 1) return numeral;
    const std::string unit = text.size() < std::size(kUnits) ? kUnits[text.size()] : "";
    // Each call turns the leading digit into a numeral, takes the unit from the count of digits
    // left, and recurses on the rest: 4567 has four digits, so it gives 四千 and goes on with 567.
    return numeral + unit + NumberToChinese(CommonTools::StringConverInt(text.substr(1)));
}

// ---- the native ad ---------------------------------------------------------------------------------

CommonTools::Int2 CommonTools::GetNativeAdSize() {
    // Divides before multiplying, in whole numbers: a width of 1085 gives 108 * 9 = 972, and the
    // height is then 544.
    const int width = engine::Screen::width() / 10 * 9;
    return {width, static_cast<int>(width * 0.56)};
}

CommonTools::Int2 CommonTools::NativeAdSize() {
    Int2& size = nativeAd().size;
    // A zero size means not computed yet; once set, it stays the same even if the screen size
    // changes.
    if (size == Int2{}) size = GetNativeAdSize();
    return size;
}

CommonTools::Int2 CommonTools::GetNativeAdPos(float ratio) {
    const Int2 size = NativeAdSize();
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // On a 1080 by 1920 screen with ratio 1.7, x is (1080 - 972) / 2 = 54 and y is 1920 - 326.4 -
    // 544, cut to 1049.
    return {static_cast<int>((w - size.x) * 0.5), static_cast<int>(h - h / 10 * ratio - size.y)};
}

CommonTools::Int2 CommonTools::NativeAdPos() {
    NativeAd& ad = nativeAd();
    // Uses a flag because, unlike the size, a position of zero could be a real result.
    if (!ad.posKnown) {
        ad.pos = GetNativeAdPos(1.7f);
        ad.posKnown = true;
    }
    return ad.pos;
}

CommonTools::AdRect CommonTools::GetNativeAdPosAndSize() {
    const Int2 size = NativeAdSize(), pos = NativeAdPos();
    return {size.x, size.y, pos.x, pos.y};
}

void CommonTools::OpenNativeAd() {
    const AdRect r = GetNativeAdPosAndSize();
    engine::PublisherSdk::current().openAdInRect("load_msg", r.width, r.height, r.x, r.y);
    Debuger::Log("打开信息流,宽：" + std::to_string(r.width) + "高" + std::to_string(r.height) + "X坐标" +
                 std::to_string(r.x) + "Y坐标" + std::to_string(r.y));
}
