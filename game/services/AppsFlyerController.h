#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The game's side of the attribution service.
class AppsFlyerController : public engine::Behaviour {
public:
    // The one way out for attribution events: names only.
    static void sendEvent(const std::string& eventName);
};
