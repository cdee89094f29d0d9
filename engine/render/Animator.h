#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

// A clip player stand-in: no clip data exists, so playing a clip only records its name; the pose it
// would give stays with whoever owns the transform.
class Animator : public Behaviour {
public:
    void Play(const std::string& clip) { played_.push_back(clip); }
    // Every clip played so far, oldest first.
    const std::vector<std::string>& played() const { return played_; }
    const std::string& lastPlayed() const {
        static const std::string none;
        return played_.empty() ? none : played_.back();
    }

private:
    std::vector<std::string> played_;
};

}  // namespace engine
