#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The game's sounds: a source per effect, the player's sound and music switches (stored "SOUNDS" and
// "MUSIC"), and the gameplay music, picked by the music user group and muted while the game is in the
// background. Effects play only through play(), so the sound switch silences all of them.
class AudioController : public engine::Behaviour {
public:
    static AudioController* instance();
    // Every clip of the resource folder "Music".
    static const std::vector<std::shared_ptr<const engine::AudioClip>>& musics();
    static bool soundsOn();
    static bool musicOn();

    // Plays the source from its start while sounds are on; nothing otherwise.
    static void play(engine::AudioSource* au);

    // The switch buttons.
    void changeSound();
    void changeMusic();
    // Each button shows its child "Enable" while its switch is on, "Disable" while it is off.
    void updateView();

    // Every sound source field with its name, in field order (for the scene and the developer tools).
    using SourceField = engine::Ref<engine::AudioSource> AudioController::*;
    static const std::vector<std::pair<const char*, SourceField>>& sourceFields();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Editor-set, in this order.
    engine::Ref<engine::GameObject> soundButton;
    engine::Ref<engine::GameObject> musicButton;
    engine::Ref<engine::AudioSource> mergeSound;
    engine::Ref<engine::AudioSource> sourceSound;
    engine::Ref<engine::AudioSource> moveSound;
    engine::Ref<engine::AudioSource> storageClickSound;
    engine::Ref<engine::AudioSource> taskCompleteSound;
    engine::Ref<engine::AudioSource> furniturePlaceSound;
    engine::Ref<engine::AudioSource> menuMusic;
    engine::Ref<engine::AudioSource> gameplayMusic;
    engine::Ref<engine::AudioSource> buttonSound;
    engine::Ref<engine::AudioSource> popupSound;
    engine::Ref<engine::AudioSource> skillEnableSound;
    engine::Ref<engine::AudioSource> skillSelectSound;
    engine::Ref<engine::AudioSource> levelUpAdventureSound;
    engine::Ref<engine::AudioSource> coinSound;
    engine::Ref<engine::AudioSource> coinsSound;
    engine::Ref<engine::AudioSource> gemSound;
    engine::Ref<engine::AudioSource> expSound;
    engine::Ref<engine::AudioSource> talentShineSound;
    engine::Ref<engine::AudioSource> talentSelectSound;
    engine::Ref<engine::AudioSource> boxGetCardSound;
    engine::Ref<engine::AudioSource> counterSound;
    engine::Ref<engine::AudioSource> switchSound;
    engine::Ref<engine::AudioSource> purchaseSound;
    engine::Ref<engine::AudioSource> step1Sound;
    engine::Ref<engine::AudioSource> step2Sound;
    engine::Ref<engine::AudioSource> step3Sound;
    engine::Ref<engine::AudioSource> playerLandSound;
    engine::Ref<engine::AudioSource> shotSound;
    engine::Ref<engine::AudioSource> shotPlayerSound;
    engine::Ref<engine::AudioSource> shotPlasmaSound;
    engine::Ref<engine::AudioSource> flameSound;
    engine::Ref<engine::AudioSource> hitSound;
    engine::Ref<engine::AudioSource> dieSound;
    engine::Ref<engine::AudioSource> boxesExplosionSound;
    engine::Ref<engine::AudioSource> rocketMoveSound;
    engine::Ref<engine::AudioSource> explosionSound;
    engine::Ref<engine::AudioSource> aoeAimSound;
    engine::Ref<engine::AudioSource> warningSound;
    engine::Ref<engine::AudioSource> landedSound;
    engine::Ref<engine::AudioSource> fireworkSound;
    engine::Ref<engine::AudioSource> gashaponSound1;
    engine::Ref<engine::AudioSource> gashaponSound2;
    engine::Ref<engine::AudioSource> gashaponSound3;

private:
    engine::Routine startMusic();
    static void showSwitch(engine::GameObject* button, bool on);

    struct State {
        engine::Ref<AudioController> instance;
        std::vector<std::shared_ptr<const engine::AudioClip>> musics;
        bool soundsOn = true;
        bool musicOn = true;
    };
    static State& s() { return engine::App::statics<State>(); }
};
