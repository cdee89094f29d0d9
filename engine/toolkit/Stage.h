#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/EventListener.h"

namespace engine {

class GameObject;

// The package toolkit's stage, one per run and kept across scene loads: the touch events of the whole
// screen, and the sound output of packaged UI sounds (a source for one-shot sounds and one for music,
// and the sound, music and shake volumes, read from their stored floats "soundVolume", "musicVolume",
// "shakeVolume", default 1, when the stage is made, and stored under the same names whenever a switch
// sets them).
//
// The root raises the touch events in its input step, wherever the finger is, on an object or not:
// onTouchBegin when it goes down (after the pressed objects' own), onTouchMove each frame it has moved
// while down, onTouchEnd when it comes up (after the pressed objects' own). The context's
// inputPosition is the finger on the stage (pixels, origin top-left). A listener added while an event
// runs hears the next one, not that one.
class Stage {
public:
    static Stage& inst();

    EventListener onTouchBegin;
    EventListener onTouchMove;
    EventListener onTouchEnd;
    // Where the finger is or was last, on the stage.
    Vector2 touchPosition;
    bool touching = false;

    float soundVolume() const { return soundVolume_; }
    float musicVolume() const { return musicVolume_; }
    float shakeVolume() const { return shakeVolume_; }

    // Once, at the sound volume times volumeScale; nothing while the sound volume is 0.
    void PlayOneShotSound(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
    // While the music source exists and the music volume is above 0: nothing if the clip is already
    // playing; otherwise the music stops, takes the clip and the loop flag, and plays. volumeScale and
    // pkgName change nothing.
    void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volumeScale, bool isLoop,
                   const std::string& pkgName);
    void StopMusic();

    // The music channel: made (bypassing effects) when missing, and taken away.
    void EnableMusic();
    void DisableMusic();

    // The switches of packaged UI sounds. A volume is stored as it is set; On sets 1, Off sets 0.
    bool IsMusicActive() const { return musicVolume_ > 0; }
    void SetMusicVolume(float volume);
    // The volume up, then the package sound of that name plays as the music (through the game's loader).
    void MusicOn(const std::string& music);
    // The volume down, then the music stops.
    void MusicOff();
    bool IsSoundActive() const { return soundVolume_ > 0; }
    void SetSoundVolume(float volume);
    void SoundOn() { SetSoundVolume(1); }
    void SoundOff() { SetSoundVolume(0); }
    bool IsShakeActive() const { return shakeVolume_ > 0; }
    void SetShakeVolume(float volume);
    void ShakeOn() { SetShakeVolume(1); }
    void ShakeOff() { SetShakeVolume(0); }

    // How MusicOn plays a package sound by name as music; the game that loads the packages sets it.
    static std::function<void(const std::string& music)>& musicLoader();

    AudioSource* soundSource();
    AudioSource* musicSource();

private:
    void make();

    Ref<GameObject> object_;
    Ref<AudioSource> sound_;
    Ref<AudioSource> music_;
    float soundVolume_ = 1, musicVolume_ = 1, shakeVolume_ = 1;
    std::function<void(const std::string&)> musicLoader_;
};

}  // namespace engine
