/*
 * Saving is static and needs no component: the overloads write to the app's prefs at once, without
 * asking canSave. The counter and the three maps also belong to the run rather than to an
 * instance. The component itself adds the popup, the key patterns and dontRestore, which flushes
 * the maps and hides the popup.
 */
#pragma once
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The one write path for the stored settings. Readers ask the settings directly with their own default.
class SaveController : public engine::Behaviour {
public:
    SaveController();

    static void save(const std::string& key, int value);
    static void save(const std::string& key, float value);
    static void save(const std::string& key, const std::string& value);
    // The pointer must not be null, since a std::string is built from it.
    static void save(const std::string& key, const char* value) { save(key, std::string(value)); }

    static int waitTimer();
    static bool canSave() { return waitTimer() > 10; }
    // The maps are handed out by reference, so what a caller puts in is what dontRestore later
    // writes.
    static std::map<std::string, int>& intPull();
    static std::map<std::string, float>& floatPull();
    static std::map<std::string, std::string>& stringPull();

    // Editor-set: the popup that offers to restore saved progress.
    engine::Ref<engine::GameObject> restorePopup;
    std::vector<std::string> stringKeys;
    std::vector<std::string> floatKeys;

    void Awake() override;
    void dontRestore();
    void testRegex();

private:
    engine::Routine raiseWaitTimer();
    static bool matchesAny(const std::vector<std::string>& patterns, const std::string& key);

    struct State {
        int waitTimer = 0;
        std::map<std::string, int> intPull;
        std::map<std::string, float> floatPull;
        std::map<std::string, std::string> stringPull;
    };
    static State& s() { return engine::App::statics<State>(); }
};
