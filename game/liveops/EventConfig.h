#pragma once
#include <memory>
#include <string>

#include "game/board/FieldConfig.h"

class GoldenPass;

// A timed event's data asset.
struct EventConfig {
    // The event room's scene, under "_Merge/Scenes/"; also the activity id of statistics events.
    std::string sceneName;
    // The event board's start layout.
    std::shared_ptr<const FieldConfig> fieldConfig;
    // The event's golden pass (a data asset), none for an event without one.
    GoldenPass* goldenPass = nullptr;
};
