#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a skeleton's animation data tells the stand-in: its animations by name, each with its length
// in seconds, the events keyed into it and how it moves the piece as a whole ("bob", "hop", "shake",
// "sway" or "pulse", once a pass; anything else stands still). Read from JSON:
//
//   {"name": "Role", "animations": [
//     {"name": "2.shock", "duration": 1.2, "motion": "hop", "events": [{"name": "cry", "time": 0.4}]},
//     {"name": "idle", "duration": 2}]}
//
// A length below 0 reads as 0; an event outside its animation's length is left out with the reason.
struct SkeletonData {
    struct EventKey {
        std::string name;
        float time = 0;
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<EventKey> events;  // by time
        std::string motion;
    };

    std::string name;
    std::vector<Animation> animations;

    const Animation* FindAnimation(std::string_view animation) const;

    // Null, with the reason in error, when the text is not such an object or an animation has no name.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view json, std::string& error);
};

}  // namespace engine
