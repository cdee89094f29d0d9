#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/physics/TriggerListener2D.h"

// The capsule machine's mixer: while it mixes, every ball inside its trigger is kicked upward again
// and again. A set Play (or the P key) starts WaitSeconds of mixing.
class TestGogo : public engine::Behaviour, public engine::TriggerListener2D {
public:
    int Scale = 500;
    bool Play = false;
    float WaitSeconds = 3;
    float ResetSeconds = 1;
    bool isPlaying = false;
    std::string ballTag = "ball";

    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    engine::Routine mix();
};
