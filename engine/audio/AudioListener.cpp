/*
 * Holds the App's listener volume, which sources read when they start a sound.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"

namespace engine {

float AudioListener::volume() { return App::statics<State>().volume; }

void AudioListener::setVolume(float volume) {
    // Clamping cannot order NaN, so it becomes silence first.
    App::statics<State>().volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
