#pragma once
#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Timer.h"

// Shows a timer's remaining time in a text, refreshed every frame.
class TimerView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _text;  // set in the scene
    engine::Ref<Timer> _timer;

    void Setup(Timer* timer);
    // Writes the remaining time while a timer is bound.
    void Refresh();

    void Update() override { Refresh(); }
};
