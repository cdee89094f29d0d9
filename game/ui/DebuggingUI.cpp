/*
 * Drives the developer panel's rows, which share one map of chosen values by group title. The
 * first sibling hands out titles and ranges, then each group row loads its stored value and enters
 * it in the map. A button press changes the row, the map and the saved value together, and a
 * reload writes the whole map back before loading the first scene.
 */
#include "game/ui/DebuggingUI.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/AudioController.h"
#include "game/core/SaveController.h"
#include "game/services/AnalyticsController.h"

std::map<std::string, int>& DebuggingUI::groups() { return s().groups; }
bool& DebuggingUI::reload() { return s().reload; }

void DebuggingUI::Start() {
    engine::GameObject* parent = gameObject()->parent();
    if (parent && parent->child(0) == gameObject()) {
        AnalyticsController* analytics = AnalyticsController::instance();
        const auto* abGroups = analytics ? &analytics->abGroups : nullptr;
        if (!abGroups || abGroups->empty()) {
            gameObject()->SetActive(false);
            return;
        }
        // Stops at the shorter of groups and siblings, and starts with this very row, whose title
        // must be set before its stored value is read below.
        for (std::size_t i = 0; i < abGroups->size() && i < parent->childCount(); ++i) {
            const ABGroup& group = (*abGroups)[i];
            engine::GameObject* rowGo = parent->child(static_cast<int>(i));
            auto* row = rowGo->GetComponent<DebuggingUI>();
            if (!row) continue;
            row->titleForSave = group.title;
            if (row->titleText) row->titleText->text = group.title;
            // Just the first and last values are kept; the button steps by one between them.
            row->minValue = group.values.empty() ? 0 : group.values.front();
            row->maxValue = group.values.empty() ? 0 : group.values.back();
            rowGo->SetActive(true);
        }
    }
    s().reload = false;
    if (gameObject()->name() == "FromMAI") {
        // Set without notifying, so showing the flag does not set it again through the toggle's
        // own listener.
        if (toggle) toggle->SetIsOnWithoutNotify(AnalyticsController::fromMAI());
        return;
    }
    // -1 stands for nothing stored; with a range of 0 to 1, presses then give 0, 1, 0.
    value = engine::App::current().prefs().GetInt(titleForSave, -1);
    showValue();
    // emplace leaves an existing entry alone, so a choice already in the map outlives a scene
    // load.
    groups().emplace(titleForSave, value);
}

void DebuggingUI::showValue() {
    if (valueText) valueText->text = std::to_string(value);
}

void DebuggingUI::addingGroup() {
    value = value >= maxValue ? minValue : value + 1;
    showValue();
    groups()[titleForSave] = value;
    SaveController::save(titleForSave, value);
}

void DebuggingUI::reloadGame() {
    s().reload = true;
    engine::Log::Info("======== Reload ==========");
    auto& prefs = engine::App::current().prefs();
    for (const auto& [title, chosen] : groups()) {
        SaveController::save(title, chosen);
        engine::Log::Info("======== " + title + " ==========" + std::to_string(chosen));
        engine::Log::Info(std::to_string(prefs.GetInt(title, -1)));
    }
    engine::SceneManager::LoadScene(0);
}

void DebuggingUI::deleteReloadGame() {
    // The map is in memory and survives the erasing, so reloadGame stores the chosen groups again
    // afterwards.
    engine::App::current().prefs().DeleteAll();
    reloadGame();
}

void DebuggingUI::changeMusic(int id) {
    engine::Log::Info("ChangeMusic: " + std::to_string(id));
    AudioController* audio = AudioController::instance();
    const auto& clips = AudioController::musics();
    if (!audio || !audio->gameplayMusic || id < 0 || id >= static_cast<int>(clips.size())) return;
    audio->gameplayMusic->clip = clips[static_cast<std::size_t>(id)];
    if (AudioController::musicOn()) audio->gameplayMusic->Play();
}

void DebuggingUI::fromMAI(bool flag) { AnalyticsController::setFromMAI(flag); }
