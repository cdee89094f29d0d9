#pragma once
#include <string>

#include "game/core/Event_CallBack.h"

// One message name of the bus with all its listeners in registration order.
struct EventArg {
    std::string ArgName;
    Event_CallBack CallBack;
};
