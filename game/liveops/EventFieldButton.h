#pragma once
#include "engine/core/Behaviour.h"

// A button in two layouts, its first two children: the first for screens of 9:16 and taller, the
// second for wider ones.
class EventFieldButton : public engine::Behaviour {
public:
    void Awake() override;
};
