#pragma once
#include <string>
#include <string_view>

namespace engine {

// The device's language in the platform's numbering (what games store as a language code).
enum class SystemLanguage {
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English = 10, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian = 20, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
    Russian = 30, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
    ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
};

class DeviceLanguage {
public:
    // The device's current language. The player reads it from the environment (LANG); tests set it.
    static SystemLanguage current();
    static void Set(SystemLanguage language);

    // The language's name ("German"); "Unknown" for a code outside the numbering.
    static std::string Name(int code);
    static bool IsValid(int code) { return code >= 0 && code <= static_cast<int>(SystemLanguage::Unknown); }
    // A POSIX locale name ("de_DE.UTF-8", "zh_TW") read as a language; Unknown when not recognised.
    static SystemLanguage FromLocaleName(std::string_view locale);

    struct State;
};

struct DeviceLanguage::State {
    State();
    SystemLanguage language = SystemLanguage::English;
};

}  // namespace engine
