/*
 * Keeps a record of started sounds, oldest first, and answers questions about it by clip name.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/App.h"

namespace engine {

AudioDevice& AudioDevice::current() { return App::statics<AudioDevice>(); }

void AudioDevice::record(Played p) {
    // A long session must not grow the record without bound.
    constexpr std::size_t kMaxKept = 10000;
    // At 10000 entries the oldest 5000 are dropped, so counts cover only what is kept. Recording
    // can move the entries, so a pointer from last must not be held across it.
    if (played.size() >= kMaxKept) played.erase(played.begin(), played.begin() + kMaxKept / 2);
    played.push_back(std::move(p));
    if (onPlay) onPlay(played.back());
}

int AudioDevice::count(std::string_view clip) const {
    int n = 0;
    for (auto& p : played)
        if (p.clip == clip) ++n;
    return n;
}

int AudioDevice::audibleCount(std::string_view clip) const {
    int n = 0;
    for (auto& p : played)
        if (p.clip == clip && p.audible()) ++n;
    return n;
}

const AudioDevice::Played* AudioDevice::last(std::string_view clip) const {
    for (auto it = played.rbegin(); it != played.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

}  // namespace engine
