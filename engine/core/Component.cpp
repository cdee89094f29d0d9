/*
 * Forwards to the owning object: transform() needs one, while name() falls back to an empty
 * string.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return go_->transform(); }

const std::string& Component::name() const {
    static const std::string none;
    return go_ ? go_->name() : none;
}

}  // namespace engine
