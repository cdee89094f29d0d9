#pragma once
#include "engine/core/Behaviour.h"

// Marks a room object for the light-baking tools: whether it is baked for copying, on which layer, and
// for which variants. Nothing reads it while the game runs.
class LightningBakeObject : public engine::Behaviour {
public:
    bool forCopy = false;
    int layer = 0;
    bool bakeVariant1 = false;
    bool bakeVariant2 = false;
};
