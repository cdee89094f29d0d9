#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The game's side of the attribution service.
class AppsFlyerController : public engine::Behaviour {
public:
    // The one way out for attribution events: names only.
    static void sendEvent(const std::string& eventName);
    // Trace events for the social network's attribution; nothing leaves the device.
    static void sendEventFB(const std::string& eventName) { (void)eventName; }
};
