#pragma once

namespace engine {

// The one listener of the running App: its volume scales everything that plays (0 is silence).
class AudioListener {
public:
    static float volume();
    // Clamped to [0, 1].
    static void setVolume(float volume);

    struct State {
        float volume = 1;
    };
};

}  // namespace engine
