#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// An older sound player: effects and ambient music by enumeration. It survives scene loads; the game
// plays its sounds through AudioController instead.
class AudioManager : public engine::Behaviour {
public:
    enum class SoundEffects {
        Shoot = 0,
        Click = 1,
        Dialog = 2,
        Money = 3,
        Error = 4,
        RimColision = 5,
        BoardReward = 6,
        Winner = 7,
        Losser = 8,
        Timeout = 9,
        Firer = 10,
        X4score = 11,
        FallInNet = 12,
        Finding = 13,
        Finded = 14,
        CountTime = 15,
        Cheering = 16,
        FallInNetFire = 17,
        FallNetClear = 18,
        BonusMoney = 19,
    };
    enum class AmbientMusic { MenuMusic = 0, GameplayMusic = 1, GameMusicCity = 2, GameMusicBeach = 3 };

    static AudioManager* instance();
    // The ambient source now playing, or null.
    static engine::AudioSource* currentMusicSource();

    void Mute();
    void Unmute();
    // Plays the menu list's or the gameplay list's source at the stored "USER_GROUP_MUSIC" (default 0),
    // unless it is already the one playing.
    void PlayMusic(AmbientMusic source);
    // Plays the source after delay seconds of game time.
    static void playSound(engine::AudioSource* source, float delay);
    // A one-shot of the effect's clip on the effect source.
    void PlaySoundEffect(SoundEffects effect);

    void Awake() override;
    void OnDestroy() override;

    // Editor-set.
    using Clip = std::shared_ptr<const engine::AudioClip>;
    Clip ShootSound, ClickSound, DialogSound, MoneySound, ErrorSound, RimSound, BoardRewardSound, WinnerSound,
        LosserSound, TimeoutSound, FirerSound, X4Sound, FallNetSound, FallNetFireSound, FallNetClearSound,
        FindingSound, FindedSound, BonusMoneySound;
    std::vector<Clip> CountTimeSound;
    std::vector<Clip> CheeringSound;
    Clip MenuMusic, GameMusicCity, GameMusicBeach;
    engine::Ref<engine::AudioSource> MusicSource;
    engine::Ref<engine::AudioSource> EffectSource;
    std::vector<engine::Ref<engine::AudioSource>> musicMenu;
    std::vector<engine::Ref<engine::AudioSource>> musicGameplay;
    engine::Ref<engine::AudioSource> coins, gems, cardGet, bagLanding, bagAvailable, bagOpen;

private:
    void setMuted(bool on);
    Clip clipOf(SoundEffects effect) const;
    static engine::Routine playLater(engine::Ref<engine::AudioSource> source, float delay);

    struct State {
        engine::Ref<AudioManager> instance;
        engine::Ref<engine::AudioSource> currentMusicSource;
    };
    static State& s() { return engine::App::statics<State>(); }
};
