/*
 * Starts clips by writing them to the audio device and works out the playing state from the clock
 * when asked. Play, Stop and OnDisable change playing_, while a clip reaching its end changes
 * nothing, so isPlaying must be used rather than the flag.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
double now() { return App::current().timeState().unscaledTime; }
}  // namespace

bool AudioSource::playable(const AudioClip* c) const {
    if (!c) return false;
    if (!gameObject() || !isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source: " + (gameObject() ? gameObject()->name() : "?"));
        return false;
    }
    return true;
}

void AudioSource::record(const AudioClip& c, float scale, bool oneShot) const {
    AudioDevice::Played p;
    p.clip = c.name();
    p.source = gameObject() ? gameObject()->name() : "";
    // The volume is fixed at the start; later changes to the source or listener do not alter the
    // record.
    p.volume = volume * scale * AudioListener::volume();
    p.oneShot = oneShot;
    p.loop = loop && !oneShot;
    p.muted = mute;
    p.time = now();
    AudioDevice::current().record(std::move(p));
}

void AudioSource::Play() {
    if (!playable(clip.get())) return;
    playing_ = true;
    // Playing again while a clip runs moves its start to now.
    startedAt_ = now();
    record(*clip, 1, false);
}

void AudioSource::Stop() { playing_ = false; }

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& c, float volumeScale) {
    if (!playable(c.get())) return;
    record(*c, volumeScale, true);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    if (loop || clip->length() <= 0) return true;
    return now() - startedAt_ < clip->length();
}

float AudioSource::time() const {
    if (!isPlaying()) return 0;
    double t = now() - startedAt_;
    // A looping clip of 2 seconds started 5 seconds ago is at 1. Unknown lengths skip this, as a
    // remainder by 0 is NaN.
    if (loop && clip->length() > 0) t = std::fmod(t, static_cast<double>(clip->length()));
    return static_cast<float>(t);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { playing_ = false; }

}  // namespace engine
