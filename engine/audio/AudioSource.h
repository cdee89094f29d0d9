#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// A sound source on a scene object. Play starts its clip from the beginning; a looping source (or a
// clip of unknown length) plays until stopped, any other until its clip's length has passed. Muting
// keeps it playing unheard. A source stops when its object is deactivated or destroyed.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // A copy takes the settings, not the playing state.
    AudioSource(const AudioSource& o)
        : Behaviour(o),
          clip(o.clip),
          volume(o.volume),
          loop(o.loop),
          mute(o.mute),
          playOnAwake(o.playOnAwake),
          bypassEffects(o.bypassEffects) {}

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    bool bypassEffects = false;  // no effect of the mixer applies to it (we apply none anyway)

    void Play();
    void Stop();
    // Plays the clip once over whatever the source is playing, at volumeScale times its volume; the
    // source's own clip and playing state are untouched.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);

    bool isPlaying() const;
    // Seconds since the clip started, 0 when it is not playing.
    float time() const;

    // playOnAwake starts the clip each time the source is enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool playable(const AudioClip* c) const;
    void record(const AudioClip& c, float scale, bool oneShot) const;

    bool playing_ = false;
    double startedAt_ = 0;
};

}  // namespace engine
