#pragma once
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

// A component's timed animation as its package describes it: tracks of keyframes, each track one
// property of one child (or of the component itself).
struct TransitionDesc {
    struct Key {
        float time = 0;            // seconds from the start
        std::vector<float> value;  // one number, or two for "xy" and "scale"
        Ease ease = Ease::Linear;  // of the way from the key before to this one
    };
    struct Track {
        std::string target;     // a child's name; "" the component
        std::string prop;       // "x", "y", "xy", "alpha", "scale", "rotation", "visible"
        std::vector<Key> keys;  // by time
    };
    std::string name;
    float duration = 0;  // at least the time of the last key
    std::vector<Track> tracks;
};

}  // namespace engine
