/*
 * Holds the sound and music switches in shared state and applies them in two ways: an effect asks
 * the sound switch at the moment it is played, while the music switch starts or stops the gameplay
 * source. Awake reads the switches, picks the music clip and lowers the volume to 0; the
 * startMusic coroutine raises it a second later and starts the music. The first controller owns
 * the state, and a later one destroys itself. Each change of a switch is saved and then shown on
 * the buttons.
 */
#include "game/core/AudioController.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "game/core/Debuger.h"
#include "game/core/SaveController.h"

AudioController* AudioController::instance() { return s().instance.get(); }
const std::vector<std::shared_ptr<const engine::AudioClip>>& AudioController::musics() { return s().musics; }
bool AudioController::soundsOn() { return s().soundsOn; }
bool AudioController::musicOn() { return s().musicOn; }

// Pairs each name with a pointer to member, not with a source, so the one table, built on the
// first call, serves whichever controller the caller applies it to. A source field added to the
// header needs its entry here as well; the compiler does not report a missing one.
const std::vector<std::pair<const char*, AudioController::SourceField>>& AudioController::sourceFields() {
    static const std::vector<std::pair<const char*, SourceField>> fields{
        {"mergeSound", &AudioController::mergeSound},
        {"sourceSound", &AudioController::sourceSound},
        {"moveSound", &AudioController::moveSound},
        {"storageClickSound", &AudioController::storageClickSound},
        {"taskCompleteSound", &AudioController::taskCompleteSound},
        {"furniturePlaceSound", &AudioController::furniturePlaceSound},
        {"menuMusic", &AudioController::menuMusic},
        {"gameplayMusic", &AudioController::gameplayMusic},
        {"buttonSound", &AudioController::buttonSound},
        {"popupSound", &AudioController::popupSound},
        {"skillEnableSound", &AudioController::skillEnableSound},
        {"skillSelectSound", &AudioController::skillSelectSound},
        {"levelUpAdventureSound", &AudioController::levelUpAdventureSound},
        {"coinSound", &AudioController::coinSound},
        {"coinsSound", &AudioController::coinsSound},
        {"gemSound", &AudioController::gemSound},
        {"expSound", &AudioController::expSound},
        {"talentShineSound", &AudioController::talentShineSound},
        {"talentSelectSound", &AudioController::talentSelectSound},
        {"boxGetCardSound", &AudioController::boxGetCardSound},
        {"counterSound", &AudioController::counterSound},
        {"switchSound", &AudioController::switchSound},
        {"purchaseSound", &AudioController::purchaseSound},
        {"step1Sound", &AudioController::step1Sound},
        {"step2Sound", &AudioController::step2Sound},
        {"step3Sound", &AudioController::step3Sound},
        {"playerLandSound", &AudioController::playerLandSound},
        {"shotSound", &AudioController::shotSound},
        {"shotPlayerSound", &AudioController::shotPlayerSound},
        {"shotPlasmaSound", &AudioController::shotPlasmaSound},
        {"flameSound", &AudioController::flameSound},
        {"hitSound", &AudioController::hitSound},
        {"dieSound", &AudioController::dieSound},
        {"boxesExplosionSound", &AudioController::boxesExplosionSound},
        {"rocketMoveSound", &AudioController::rocketMoveSound},
        {"explosionSound", &AudioController::explosionSound},
        {"aoeAimSound", &AudioController::aoeAimSound},
        {"warningSound", &AudioController::warningSound},
        {"landedSound", &AudioController::landedSound},
        {"fireworkSound", &AudioController::fireworkSound},
        {"gashaponSound1", &AudioController::gashaponSound1},
        {"gashaponSound2", &AudioController::gashaponSound2},
        {"gashaponSound3", &AudioController::gashaponSound3},
    };
    return fields;
}

void AudioController::play(engine::AudioSource* au) {
    // The switch is asked only at the start, so a sound that is already playing runs on when
    // sounds are turned off.
    if (s().soundsOn && au) au->Play();
}

void AudioController::Awake() {
    // Returning here leaves the switches, clips and volume of the first controller alone.
    // OnDestroy of the extra one then finds another instance registered and clears nothing.
    if (auto* other = instance(); other && other != this) {
        engine::Destroy(gameObject());
        return;
    }
    s().instance = this;
    auto& prefs = engine::App::current().prefs();
    // A setting that was never stored counts as on.
    s().soundsOn = prefs.GetInt("SOUNDS", 1) != 0;
    s().musicOn = prefs.GetInt("MUSIC", 1) != 0;
    s().musics = engine::AudioClip::LoadAll("Music");

    int index = prefs.GetInt("UG_MUSIC", 0);
    auto& clips = s().musics;
    // The empty list is handled first, because the fallback to index 0 below would read past its
    // end.
    if (clips.empty()) {
        Debuger::LogError("AudioController: the folder \"Music\" has no clips; no music plays");
    } else {
        // With 3 clips the indexes 0 to 2 are valid; a stored 3 or -1 becomes 0.
        if (index < 0 || index >= static_cast<int>(clips.size())) {
            // a group value the content has no clip for must not leave the game without music
            Debuger::LogWarning("AudioController: no music clip " + std::to_string(index) + " of " +
                                std::to_string(clips.size()) + "; the first one plays");
            index = 0;
        }
        // The clip must be in place before startMusic plays the source.
        if (gameplayMusic) gameplayMusic->clip = clips[static_cast<std::size_t>(index)];
    }

    // The volume is lowered at the listener, so effects played during the wait are silent too, not
    // just the music.
    engine::AudioListener::setVolume(0);
    StartCoroutine(startMusic());
}

void AudioController::OnDestroy() {
    if (s().instance.get() == this) s().instance = nullptr;
}

engine::Routine AudioController::startMusic() {
    co_await engine::WaitForSeconds(1.0f);
    // Raised whatever the music switch says, because the effects need it as well.
    engine::AudioListener::setVolume(1);
    // The switch is read after the wait, so a change made during that second counts.
    if (s().musicOn && gameplayMusic) gameplayMusic->Play();
    updateView();
}

void AudioController::OnApplicationFocus(bool hasFocus) {
    // Muting leaves the playing state and the stored switch alone, so nothing has to be restarted
    // or restored when the focus returns.
    if (gameplayMusic) gameplayMusic->mute = !hasFocus;
}

void AudioController::changeSound() {
    s().soundsOn = !s().soundsOn;
    // Saved as 1 or 0, the form Awake reads back.
    SaveController::save("SOUNDS", s().soundsOn ? 1 : 0);
    updateView();
}

void AudioController::changeMusic() {
    s().musicOn = !s().musicOn;
    SaveController::save("MUSIC", s().musicOn ? 1 : 0);
    updateView();
    // Tested only after saving and redrawing, so the switch still works without a gameplay source.
    if (!gameplayMusic) return;
    if (s().musicOn)
        gameplayMusic->Play();
    else
        gameplayMusic->Stop();
}

void AudioController::showSwitch(engine::GameObject* button, bool on) {
    if (!button) return;
    // One child goes on as the other goes off; a button may lack either of them.
    if (auto* enable = button->child("Enable")) enable->SetActive(on);
    if (auto* disable = button->child("Disable")) disable->SetActive(!on);
}

void AudioController::updateView() {
    showSwitch(soundButton, s().soundsOn);
    showSwitch(musicButton, s().musicOn);
}
