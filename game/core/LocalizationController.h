#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The current language and its translations. A component of the main scene; the language and the
// texts are the run's, so L::s works before and without it.
class LocalizationController : public engine::Behaviour {
public:
    // Codes in the device's language numbering.
    static constexpr int kEnglish = 10;
    static constexpr int kUndetermined = 42;
    static constexpr int kLanguageCount = 11;  // entries of the settings list
    static constexpr const char* kLanguageKey = "LANGUAGE";

    static LocalizationController* instance();
    static const std::unordered_map<std::string, std::string>& texts();
    // No translation in use: L::s gives every key back.
    static bool isDefault();

    // Read once per run from "LANGUAGE", the device's language when it was never written.
    static int language();
    // Saves the code and keeps it.
    static void language(int code);
    static std::string languageName(int code);
    // The language code of a settings-list index, -1 for an index outside it.
    static int codeOfIndex(int index);
    // The settings-list index of a language code, -1 for a code not in the list.
    static int indexOfCode(int code);

    // The settings list's change: an index of the list.
    void changeLanguage(int value);
    // The settings' language button: the next language of the list that ships its texts (English
    // always does), back to the first after the last.
    void nextLanguage();
    // Switches to a language code, saving it; every designed text shows the new language, shown or
    // hidden. Views write their own texts anew when they show.
    static void setLanguage(int lang);
    // Replaces the texts with the current language's translation files.
    static void loadTexts();
    // Loads them now when no controller has yet (a notice before the main scene).
    static void prepareTexts();
    void updateSettings();

    // The settings list's selection, as updateSettings left it (-1 until set).
    int settingsIndex() const { return settingsIndex_; }

    void Awake() override;

private:
    struct State {
        engine::Ref<LocalizationController> instance;
        std::unordered_map<std::string, std::string> texts;
        int language = kUndetermined;
        bool isDefault = true;
    };
    static State& s() { return engine::App::statics<State>(); }

    int settingsIndex_ = -1;
};
