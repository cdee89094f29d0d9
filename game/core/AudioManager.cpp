/*
 * Plays one listed music source at a time, and effects as one-shots on a shared source, from a
 * manager that outlives scene changes. PlayMusic chooses a source by user group and remembers it
 * in shared state, so that the next call can stop it and setMuted can reach it. For an effect,
 * clipOf finds the clip and EffectSource plays it; playSound instead starts a given source after a
 * delay.
 */
#include "game/core/AudioManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/core/Debuger.h"

AudioManager* AudioManager::instance() { return s().instance.get(); }
engine::AudioSource* AudioManager::currentMusicSource() { return s().currentMusicSource.get(); }

void AudioManager::Awake() {
    // Game objects are compared, not components: destroying the object of a second manager on the
    // same object would take the registered one with it.
    if (auto* other = instance(); other && other->gameObject() != gameObject()) {
        engine::Destroy(gameObject());
        return;
    }
    s().instance = this;
    // A scene that holds its own manager brings another one with each load; the test above removes
    // it.
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void AudioManager::OnDestroy() {
    if (s().instance.get() == this) s().instance = nullptr;
}

void AudioManager::setMuted(bool on) {
    if (MusicSource) MusicSource->mute = on;
    if (EffectSource) EffectSource->mute = on;
    // The current music comes from the menu or gameplay list and may be a different source from
    // MusicSource, so it is muted on its own.
    if (auto* current = currentMusicSource()) current->mute = on;
}

void AudioManager::Mute() { setMuted(true); }
void AudioManager::Unmute() { setMuted(false); }

void AudioManager::PlayMusic(AmbientMusic source) {
    auto& list = source == AmbientMusic::MenuMusic ? musicMenu : musicGameplay;
    int index = engine::App::current().prefs().GetInt("USER_GROUP_MUSIC", 0);
    if (list.empty()) {
        Debuger::LogWarning("AudioManager: no music sources to play");
        return;
    }
    // With 2 sources the indexes 0 and 1 are valid; 2 or -1 becomes 0. The list is known to hold
    // an entry by now.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Debuger::LogWarning("AudioManager: no music source " + std::to_string(index) + "; the first one plays");
        index = 0;
    }
    engine::AudioSource* next = list[static_cast<std::size_t>(index)].get();
    // Asking for the music that is already current does not restart it, and a null entry leaves
    // the current music playing.
    if (!next || next == currentMusicSource()) return;
    if (auto* old = currentMusicSource()) old->Stop();
    next->Play();
    s().currentMusicSource = next;
}

engine::Routine AudioManager::playLater(engine::Ref<engine::AudioSource> source, float delay) {
    co_await engine::WaitForSeconds(delay);
    // The source may be destroyed during the wait, so the Ref is tested again.
    if (source) source->Play();
}

void AudioManager::playSound(engine::AudioSource* source, float delay) {
    if (!source) return;
    // The wait needs a component to belong to: the source's own, which is where the sound plays anyway.
    source->StartCoroutine(playLater(source, delay));
}

AudioManager::Clip AudioManager::clipOf(SoundEffects effect) const {
    // An empty list gives no clip. The size is passed as the upper bound, so the pick counts on
    // Range leaving that bound out: for 3 clips the index is 0, 1 or 2.
    auto pick = [](const std::vector<Clip>& clips) -> Clip {
        if (clips.empty()) return nullptr;
        return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    };
    switch (effect) {
        case SoundEffects::Shoot: return ShootSound;
        case SoundEffects::Click: return ClickSound;
        case SoundEffects::Dialog: return DialogSound;
        case SoundEffects::Money: return MoneySound;
        case SoundEffects::Error: return ErrorSound;
        case SoundEffects::RimColision: return RimSound;
        case SoundEffects::BoardReward: return BoardRewardSound;
        case SoundEffects::Winner: return WinnerSound;
        case SoundEffects::Losser: return LosserSound;
        case SoundEffects::Timeout: return TimeoutSound;
        case SoundEffects::Firer: return FirerSound;
        case SoundEffects::X4score: return X4Sound;
        case SoundEffects::FallInNet: return FallNetSound;
        case SoundEffects::Finding: return FindingSound;
        case SoundEffects::Finded: return FindedSound;
        case SoundEffects::CountTime: return pick(CountTimeSound);
        case SoundEffects::Cheering: return pick(CheeringSound);
        case SoundEffects::FallInNetFire: return FallNetSound;
        case SoundEffects::FallNetClear: return FallNetClearSound;
        case SoundEffects::BonusMoney: return BonusMoneySound;
    }
    // Reached by a value that no case names; running off the end without a return would be
    // undefined behaviour.
    return nullptr;
}

void AudioManager::PlaySoundEffect(SoundEffects effect) {
    // The clip is passed as an argument, so one source serves every effect and setMuted silences
    // them with a single flag.
    if (EffectSource) EffectSource->PlayOneShot(clipOf(effect));
}
