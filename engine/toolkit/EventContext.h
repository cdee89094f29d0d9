#pragma once
#include <any>

#include "engine/core/Math.h"

namespace engine {

class GObject;

// What a toolkit listener is told: who raised the event, where the finger was, and the event's data
// (a list's clicked item). A listener can stop it from bubbling further up.
struct EventContext {
    GObject* sender = nullptr;     // the object whose listener runs now
    GObject* initiator = nullptr;  // the object the finger hit, where bubbling began
    Vector2 inputPosition;         // stage pixels, origin top-left
    std::any data;

    void StopPropagation() { propagationStopped = true; }
    bool propagationStopped = false;
};

}  // namespace engine
