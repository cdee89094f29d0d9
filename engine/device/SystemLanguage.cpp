/*
 * Holds the device language and converts between locale names, numeric codes and language names.
 * In real time, State's constructor picks a locale from the environment and passes it to
 * FromLocaleName; otherwise the language starts as English. Set replaces it at any time.
 */
#include "engine/device/SystemLanguage.h"

#include <array>
#include <cstdlib>

#include "engine/core/App.h"

namespace engine {
namespace {
// by code, 0 to 42
constexpr std::array<const char*, 43> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian",
    "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian",
    "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish",
    "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown"};

struct LocaleCode {
    const char* prefix;
    SystemLanguage language;
};
// Matched exactly against the language part of a locale, so case matters. Several prefixes may
// share a language: nb, nn and no all give Norwegian. Chinese has no row because FromLocaleName
// handles it before searching here.
constexpr LocaleCode kLocales[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian}, {"ru", SystemLanguage::Russian}, {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},
};

DeviceLanguage::State& s() { return App::statics<DeviceLanguage::State>(); }
}  // namespace

DeviceLanguage::State::State() {
    // Tests start on an English device whatever the machine says; the player follows the machine.
    if (!App::current().options().realTime) return;
    // POSIX precedence: LC_ALL overrides the single category, which overrides LANG.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable set to an empty string counts as unset, and the next one is tried.
        if (value && *value) {
            auto found = FromLocaleName(value);
            // The first variable with a value settles the matter, recognised or not: LC_ALL=C
            // keeps English and LANG is not looked at.
            if (found != SystemLanguage::Unknown) language = found;
            return;
        }
    }
}

SystemLanguage DeviceLanguage::current() { return s().language; }
void DeviceLanguage::Set(SystemLanguage language) { s().language = language; }

// The check keeps the index inside kNames, whose 43 entries must stay in the order of the enum.
std::string DeviceLanguage::Name(int code) { return IsValid(code) ? kNames[code] : "Unknown"; }

SystemLanguage DeviceLanguage::FromLocaleName(std::string_view locale) {
    // Cuts at the first separator, so "de_DE.UTF-8" gives "de". Without one, find_first_of returns
    // npos and substr keeps the whole name.
    std::string_view lang = locale.substr(0, locale.find_first_of("_.@-"));
    // The region is looked for in the whole locale, not in lang, which has already lost it:
    // "zh_TW.UTF-8" and "zh-Hant" both give traditional.
    if (lang == "zh") {
        // Taiwan, Hong Kong and Macau write the traditional characters
        for (std::string_view region : {"TW", "HK", "MO", "Hant"})
            if (locale.find(region) != std::string_view::npos) return SystemLanguage::ChineseTraditional;
        // A bare "zh" or "zh_CN" ends here; the general Chinese value is not used.
        return SystemLanguage::ChineseSimplified;
    }
    for (const auto& l : kLocales)
        if (lang == l.prefix) return l.language;
    return SystemLanguage::Unknown;
}

}  // namespace engine
