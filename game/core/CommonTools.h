#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/time/DateTime.h"
#include "game/core/TypeName.h"

// Small general tools offered to every feature: random texts, a percentage roll, prefixed log lines,
// text conversions, day and time differences, a time text and Chinese numerals; and the screen
// rectangle of the native ad.
class CommonTools {
public:
    // `length` characters drawn from custom followed by the digits, the lower and upper letters and the
    // 32 printable ASCII signs, each as asked; a fresh generator seeded from the system's secure
    // random source on every call.
    static std::string GetRandomString(int length, bool useNum, bool useLow, bool useUpp, bool useSpe,
                                       const std::string& custom);
    static std::string RandomNumbers(int length) {
        return GetRandomString(length, true, false, false, false, "");
    }
    static std::string RandomString(int length) {
        return GetRandomString(length, false, true, true, false, "");
    }
    // A roll from 1 to 100 below probability.
    static bool RandomProbability(float probability);

    // Types 0 to 3: the line as it stands, or after "=====> ", "@@@@@@ " or "###### "; other types log
    // nothing.
    static void Log(const std::string& log, int type);
    template <class T>
    static void ShowNullRefErrorLogs(const T* t, const std::string& msg) {
        if (!t) engine::Log::Error(typeFullName<T>() + " " + msg + " is null");
    }

    static engine::Vector2 Vector2X(engine::Vector2 v, float x) { return {x, v.y}; }
    static engine::Vector2 Vector2Y(engine::Vector2 v, float y) { return {v.x, y}; }
    static engine::Vector3 Vector3X(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 Vector3Y(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 Vector3Z(engine::Vector3 v, float z) { return {v.x, v.y, z}; }

    // The member of the name table Names called str, letter case ignored; none, with an error line,
    // for a name that is no member.
    template <class Names>
    static auto StringConvertEnum(std::string_view str) -> std::optional<decltype(Names::begin()->value)> {
        for (auto* e = Names::begin(); e != Names::end(); ++e)
            if (equalsIgnoringCase(e->name, str)) return e->value;
        engine::Log::Error("string can't convert to enum: " + std::string(str));
        return std::nullopt;
    }
    // 0, with an error line, for a text that is no whole number.
    static int StringConverInt(const std::string& str);
    static float StringConverFloat(const std::string& str);
    static bool StringConverBool(const std::string& str);

    static bool IsSameDay(engine::DateTime time1, engine::DateTime time2);
    // At least 24 hours from before to after.
    static bool IsNewDay(engine::DateTime before, engine::DateTime after);
    static double InverseHours(engine::DateTime before, engine::DateTime after);
    static float InverseMinute(engine::DateTime before, engine::DateTime after);
    // "mm:ss" of whole minutes and seconds: 125.7 gives 02:05.
    static std::string DoubleSecondToTime(double count);
    // 23 gives 二十三, 4567 gives 四千五百六十七.
    static std::string NumberToChinese(int number);

    // The native ad's rectangle in screen pixels: nine tenths of the width, 0.56 of that high, centred,
    // `ratio` tenths of the screen above the bottom.
    struct Int2 {
        int x = 0, y = 0;
        bool operator==(const Int2&) const = default;
    };
    struct AdRect {
        int width = 0, height = 0, x = 0, y = 0;
    };
    static Int2 GetNativeAdSize();
    static Int2 NativeAdSize();
    static Int2 GetNativeAdPos(float ratio);
    static Int2 NativeAdPos();
    static AdRect GetNativeAdPosAndSize();
    static void OpenNativeAd();

private:
    static bool equalsIgnoringCase(std::string_view a, std::string_view b);
};
