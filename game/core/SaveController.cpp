/*
 * Values go straight to the app's prefs through the typed save overloads. Beside them, three maps
 * hold values by key, one map per type, in state shared across the run; dontRestore writes all
 * three out through the same overloads and raises the counter that canSave reads. The
 * constructor's pattern lists sort keys into string and float ones, with matchesAny as the test
 * and testRegex as a logged trial of it.
 */
#include "game/core/SaveController.h"

#include "engine/core/Log.h"

SaveController::SaveController()
    : stringKeys{"RIVALS_LAST_UPDATE", "RIVAL_\\w*_SCORE", "userDataLocal", "DAILY_DEALS_IDS", "LAST_MATCHES",
                 "\\w*Timer"},
      floatKeys{"RIVAL_\\w*_START_PERIOD", "RIVAL_\\w*_FREQUENCY_UPDATE", "LEAGUE_\\w*_DIFFICULTY"} {}

void SaveController::save(const std::string& key, int value) { engine::App::current().prefs().SetInt(key, value); }
void SaveController::save(const std::string& key, float value) {
    engine::App::current().prefs().SetFloat(key, value);
}
void SaveController::save(const std::string& key, const std::string& value) {
    engine::App::current().prefs().SetString(key, value);
}

int SaveController::waitTimer() { return s().waitTimer; }
std::map<std::string, int>& SaveController::intPull() { return s().intPull; }
std::map<std::string, float>& SaveController::floatPull() { return s().floatPull; }
std::map<std::string, std::string>& SaveController::stringPull() { return s().stringPull; }

void SaveController::Awake() { StartCoroutine(raiseWaitTimer()); }

engine::Routine SaveController::raiseWaitTimer() {
    co_await engine::WaitForSecondsRealtime(1.0f);
    s().waitTimer += 1;
}

void SaveController::dontRestore() {
    // canSave asks for more than 10, so 11 is the lowest value that opens it.
    s().waitTimer = 11;
    for (auto& [k, v] : s().intPull) save(k, v);
    for (auto& [k, v] : s().floatPull) save(k, v);
    for (auto& [k, v] : s().stringPull) save(k, v);
    if (restorePopup) restorePopup->SetActive(false);
}

// The search is unanchored, so a pattern may match anywhere in the key: LAST_MATCHES also accepts
// LAST_MATCHES_2. A malformed pattern is logged and passed over, and the later ones are still
// tried.
bool SaveController::matchesAny(const std::vector<std::string>& patterns, const std::string& key) {
    for (auto& p : patterns) {
        try {
            if (std::regex_search(key, std::regex(p))) return true;
        } catch (const std::regex_error&) {
            engine::Log::Error("bad key pattern: " + p);
        }
    }
    return false;
}

void SaveController::testRegex() {
    const char* samples[] = {"RIVALS_LAST_UPDATE", "RIVAL_44_SCORE", "userDataLocal", "DAILY_DEALS_IDS",
                             "LAST_MATCHES",       "sdfsdTimer",     "RIVAL_sddd_FREQUENCY_UPDATE"};
    for (const char* key : samples) {
        engine::Log::Info(std::string("s: ") + key);
        // String patterns are asked first, so a key fitting both lists counts as a string. The
        // last sample fits only a float pattern and logs "!vv".
        if (matchesAny(stringKeys, key))
            engine::Log::Info("!");
        else if (matchesAny(floatKeys, key))
            engine::Log::Info("!vv");
    }
}
