#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

// A clip player stand-in: no clip data exists, so playing a clip or a state, and setting or resetting
// a trigger, only records what was asked and when (game time); the pose it would give stays with
// whoever owns the transform. A trigger stays set until it is reset.
class Animator : public Behaviour {
public:
    struct Record {
        enum class Kind { Play, SetTrigger, ResetTrigger } kind;
        std::string name;
        float time = 0;
    };

    void Play(const std::string& clip);
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool GetTrigger(const std::string& trigger) const { return triggers_.count(trigger) > 0; }

    // Every clip played so far, oldest first.
    const std::vector<std::string>& played() const { return played_; }
    const std::string& lastPlayed() const {
        static const std::string none;
        return played_.empty() ? none : played_.back();
    }
    // Everything asked of it, oldest first.
    const std::vector<Record>& history() const { return history_; }

private:
    std::vector<std::string> played_;
    std::set<std::string> triggers_;
    std::vector<Record> history_;
};

}  // namespace engine
