#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The click of a button: its sound and a quick bounce.
class ButtonClickSound : public engine::Behaviour {
public:
    ButtonClickSound() = default;
    ButtonClickSound(const ButtonClickSound& o) : engine::Behaviour(o) {}

    void Start() override;
    void onClick();

private:
    engine::Subscription click_;
};
