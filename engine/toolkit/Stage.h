#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// The package toolkit's stage, one per run and kept across scene loads. So far it holds the sound
// output of packaged UI sounds: a source for one-shot sounds and one for music, and the sound, music
// and shake volumes, read from their stored floats ("soundVolume", "musicVolume", "shakeVolume",
// default 1) when the stage is made.
class Stage {
public:
    static Stage& inst();

    float soundVolume() const { return soundVolume_; }
    float musicVolume() const { return musicVolume_; }
    float shakeVolume() const { return shakeVolume_; }

    // Once, at the sound volume times volumeScale; nothing while the sound volume is 0.
    void PlayOneShotSound(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
    // While the music volume is above 0: nothing if the clip is already playing; otherwise the music
    // stops, takes the clip and the loop flag, and plays. volumeScale and pkgName change nothing.
    void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volumeScale, bool isLoop,
                   const std::string& pkgName);
    void StopMusic();

    AudioSource* soundSource();
    AudioSource* musicSource();

private:
    void make();

    Ref<GameObject> object_;
    Ref<AudioSource> sound_;
    Ref<AudioSource> music_;
    float soundVolume_ = 1, musicVolume_ = 1, shakeVolume_ = 1;
};

}  // namespace engine
