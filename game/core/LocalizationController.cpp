/*
 * Chooses the game's language and keeps the table of its texts. The language code comes from the
 * saved preference or the device and is cached in shared state; loadTexts then fills the table
 * from the files in the folder named after that language. The isDefault flag makes lookups bypass
 * the table, so it is looked at again after a load. Two numberings are in use: positions in the
 * settings list, and the language codes that are saved.
 */
#include "game/core/LocalizationController.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/device/SystemLanguage.h"
#include "game/core/LocalizationText.h"
#include "game/core/SaveController.h"

namespace {

// Settings-list index to language code.
constexpr std::array<int, LocalizationController::kLanguageCount> kListCodes = {
    10,  // English
    30,  // Russian
    41,  // ChineseTraditional
    40,  // ChineseSimplified
    23,  // Korean
    15,  // German
    14,  // French
    27,  // Polish
    34,  // Spanish
    28,  // Portuguese
    21,  // Italian
};

// A text entry sits on one line, so a backslash followed by n stands for a line break in it. A
// backslash before another character, or at the very end, is copied as it is.
std::string withLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

LocalizationController* LocalizationController::instance() { return s().instance.get(); }

const std::unordered_map<std::string, std::string>& LocalizationController::texts() { return s().texts; }

bool LocalizationController::isDefault() { return s().isDefault; }

int LocalizationController::language() {
    auto& st = s();
    if (st.language == kUndetermined) {
        const int device = static_cast<int>(engine::DeviceLanguage::current());
        // The device language is also the default for a missing preference. Nothing is saved here,
        // so until a language is chosen each run follows the device.
        int stored = engine::App::current().prefs().GetInt(kLanguageKey, device);
        // a stored value outside the numbering is damage, not a language
        st.language = engine::DeviceLanguage::IsValid(stored) ? stored : device;
    }
    return st.language;
}

// Saves and caches the code only; the table still holds the old language until loadTexts runs,
// which setLanguage sees to.
void LocalizationController::language(int code) {
    SaveController::save(kLanguageKey, code);
    s().language = code;
}

std::string LocalizationController::languageName(int code) { return engine::DeviceLanguage::Name(code); }

int LocalizationController::codeOfIndex(int index) {
    // The position gives the code: index 0 gives 10 and index 3 gives 40, while an index outside
    // the list gives -1.
    return index >= 0 && index < kLanguageCount ? kListCodes[static_cast<std::size_t>(index)] : -1;
}

// The device may use a language that is not on the list, so callers have to expect -1 even for the
// current language.
int LocalizationController::indexOfCode(int code) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (kListCodes[static_cast<std::size_t>(i)] == code) return i;
    return -1;
}

void LocalizationController::Awake() {
    s().instance = this;
    engine::Log::Info("Language: " + languageName(language()));
    // English keys that are the shown text need no entry; the shipped English texts give the words of the
    // content's named keys (task and item titles), so English reads its folder like any other language.
    loadTexts();
    if (!s().texts.empty()) s().isDefault = false;
    engine::Log::Info(std::string("isDefault: ") + (s().isDefault ? "True" : "False"));
    updateSettings();
}

void LocalizationController::loadTexts() {
    auto& texts = s().texts;
    // A language's texts replace the last one's entirely: a key it lacks shows the key.
    texts.clear();
    const std::string folder = "Localization/" + languageName(language());
    for (const auto& file : engine::Resources::LoadAll<engine::TextAsset>(folder)) {
        std::string_view all = file->text;
        if (all.substr(0, 3) == "\xEF\xBB\xBF")
            all.remove_prefix(3);  // a byte-order mark is no part of a key
        int lineNo = 0;
        std::size_t start = 0;
        while (start <= all.size()) {
            std::size_t end = all.find('\n', start);
            // A last line without a break runs to the end of the text; start then becomes size +
            // 1, which ends the loop.
            if (end == std::string_view::npos) end = all.size();
            std::string_view line = all.substr(start, end - start);
            start = end + 1;
            ++lineNo;
            // Files with Windows line ends leave a carriage return here, which would otherwise
            // become part of the text.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.empty()) continue;
            std::size_t semi = line.find(';');
            if (semi == std::string_view::npos) {
                engine::Log::Warning("Localization: " + folder + "/" + file->name + " line " +
                                     std::to_string(lineNo) + " has no \";\" and is skipped");
                continue;
            }
            std::string_view key = line.substr(0, semi);
            if (key.empty()) continue;
            std::string_view rest = line.substr(semi + 1);
            // The text ends at the next semicolon: "play;Spielen;note" gives "Spielen". Without a
            // second semicolon find returns npos and substr takes the whole rest.
            std::string_view text = rest.substr(0, rest.find(';'));
            // A repeated key overwrites the earlier one, across files too. Line breaks are
            // converted in the key as well, so a lookup must pass real ones.
            texts[withLineBreaks(key)] = withLineBreaks(text);
        }
    }
}

// Loads the table for callers that need texts before Awake has run; once there is an instance or a
// filled table, it leaves both alone.
void LocalizationController::prepareTexts() {
    auto& st = s();
    if (st.instance || !st.texts.empty()) return;
    loadTexts();
    if (!st.texts.empty()) st.isDefault = false;
}

void LocalizationController::updateSettings() {
    int index = indexOfCode(language());
    // A language that is not on the list leaves the settings index as it was.
    if (index < 0) return;
    settingsIndex_ = index;
}

void LocalizationController::changeLanguage(int value) {
    int code = codeOfIndex(value);
    // An index outside the list and the language already in use both end here, without saving or
    // reloading.
    if (code < 0 || code == language()) return;
    setLanguage(code);
}

void LocalizationController::nextLanguage() {
    // A current language that is not on the list counts as index 0, so the search begins at index
    // 1.
    const int current = std::max(0, indexOfCode(language()));
    for (int step = 1; step <= kLanguageCount; ++step) {
        const int index = (current + step) % kLanguageCount;
        const std::string folder = "Localization/" + languageName(codeOfIndex(index));
        // Languages without text files are passed over. English is accepted even without them, so
        // the search always ends: from the last index the remainder wraps to 0. If English is
        // already in use by then, changeLanguage does nothing.
        if (index == 0 || !engine::Resources::LoadAll<engine::TextAsset>(folder).empty()) {
            changeLanguage(index);
            return;
        }
    }
}

void LocalizationController::setLanguage(int lang) {
    // The order matters: loadTexts takes its folder from the code set here, the flag depends on
    // the loaded table, and refreshAll comes last so that the refreshed texts find both up to
    // date.
    language(lang);
    auto& st = s();
    loadTexts();
    // English without texts of its own shows every key as it stands.
    st.isDefault = lang == kEnglish && st.texts.empty();
    LocalizationText::refreshAll();
}
