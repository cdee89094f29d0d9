/*
 * Notes each request with the current game time: clips and trigger changes go into one history,
 * while the trigger set holds only what is set now.
 */
#include "engine/render/Animator.h"

#include "engine/core/Time.h"

namespace engine {

void Animator::Play(const std::string& clip) {
    played_.push_back(clip);
    history_.push_back({Record::Kind::Play, clip, Time::time()});
}

void Animator::SetTrigger(const std::string& trigger) {
    triggers_.insert(trigger);
    history_.push_back({Record::Kind::SetTrigger, trigger, Time::time()});
}

void Animator::ResetTrigger(const std::string& trigger) {
    triggers_.erase(trigger);
    history_.push_back({Record::Kind::ResetTrigger, trigger, Time::time()});
}

}  // namespace engine
