/*
 * Holds the run's one stage: a root object kept across scene loads, with one audio source for
 * one-shot sounds and one for music under it. inst() builds them while no root is held and reads
 * the volumes from the preferences; the setters write a change to the field and the preferences
 * together. The playing methods check the clip, the source and the volume first, so they do
 * nothing when muted or without a source.
 */
#include "engine/toolkit/Stage.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

Stage& Stage::inst() {
    auto& stage = App::statics<Stage>();
    if (!stage.object_) stage.make();
    return stage;
}

void Stage::make() {
    auto& prefs = App::current().prefs();
    soundVolume_ = prefs.GetFloat("soundVolume", 1);
    musicVolume_ = prefs.GetFloat("musicVolume", 1);
    shakeVolume_ = prefs.GetFloat("shakeVolume", 1);
    GameObject* root = GameObject::Create("Stage");
    SceneManager::DontDestroyOnLoad(root);
    object_ = root;
    sound_ = GameObject::Create("OneShot", root)->AddComponent<AudioSource>();
    music_ = GameObject::Create("Music", root)->AddComponent<AudioSource>();
}

AudioSource* Stage::soundSource() {
    return sound_.get();
}
AudioSource* Stage::musicSource() {
    return music_.get();
}

void Stage::PlayOneShotSound(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    AudioSource* source = sound_.get();
    if (!clip || !source || soundVolume_ <= 0) return;
    // Set at each call, so a changed volume reaches the next sound: 0.5 with a volumeScale of 0.5
    // plays at 0.25.
    source->volume = soundVolume_;
    source->PlayOneShot(clip, volumeScale);
}

void Stage::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float, bool isLoop, const std::string&) {
    AudioSource* source = music_.get();
    if (!clip || !source || musicVolume_ <= 0) return;
    // A repeated request lets the running clip go on instead of restarting it; the new loop flag
    // is then not taken over.
    if (source->isPlaying() && source->clip == clip) return;
    source->Stop();
    source->clip = clip;
    source->loop = isLoop;
    source->Play();
}

void Stage::StopMusic() {
    if (AudioSource* source = music_.get(); source && source->isPlaying()) source->Stop();
}

void Stage::EnableMusic() {
    if (music_) return;
    AudioSource* source = GameObject::Create("Music", object_.get())->AddComponent<AudioSource>();
    source->bypassEffects = true;
    music_ = source;
}

void Stage::DisableMusic() {
    if (AudioSource* source = music_.get()) DestroyImmediate(source->gameObject());
    music_ = nullptr;
}

namespace {
void storeVolume(float& field, const char* key, float volume) {
    field = volume;
    App::current().prefs().SetFloat(key, volume);
}
}  // namespace

void Stage::SetMusicVolume(float volume) {
    storeVolume(musicVolume_, "musicVolume", volume);
}
void Stage::SetSoundVolume(float volume) {
    storeVolume(soundVolume_, "soundVolume", volume);
}
void Stage::SetShakeVolume(float volume) {
    storeVolume(shakeVolume_, "shakeVolume", volume);
}

void Stage::MusicOn(const std::string& music) {
    // Must come first: PlayMusic refuses to start anything while the music volume is 0.
    SetMusicVolume(1);
    if (auto& load = musicLoader()) load(music);
}

void Stage::MusicOff() {
    SetMusicVolume(0);
    StopMusic();
}

std::function<void(const std::string&)>& Stage::musicLoader() {
    // Goes past inst(), so setting the loader does not build the stage's objects.
    return App::statics<Stage>().musicLoader_;
}

}  // namespace engine
