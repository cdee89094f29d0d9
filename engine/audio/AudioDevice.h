#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The phone's sound output as this machine has it: nothing is heard, everything that starts playing is
// recorded. Tests read the record; the player logs each sound through onPlay.
class AudioDevice {
public:
    struct Played {
        std::string clip;    // the clip's name
        std::string source;  // the name of the source's object
        float volume = 0;    // what reaches the speaker: source volume x one-shot scale x listener volume
        bool oneShot = false;
        bool loop = false;
        bool muted = false;
        double time = 0;  // unscaled seconds since the App started
        bool audible() const { return !muted && volume > 0; }
    };

    static AudioDevice& current();

    void record(Played played);
    // How many times the clip started playing, heard or not.
    int count(std::string_view clip) const;
    // How many times it started and could be heard.
    int audibleCount(std::string_view clip) const;
    const Played* last(std::string_view clip) const;
    void clear() { played.clear(); }

    std::vector<Played> played;
    std::function<void(const Played&)> onPlay;
};

}  // namespace engine
