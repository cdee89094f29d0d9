#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody2D;
}

// One ball of the capsule machine's mixer.
class TestBall : public engine::Behaviour {
public:
    TestBall() = default;
    TestBall(const TestBall& o) : Behaviour(o) {}

    // Unless a kick is still settling: one push of scale x (a, b) over a physics step, a uniform in
    // [-0.5, 0.5] and b in [0.5, 1] (upward), then none for resetTime seconds.
    void Run(float scale, float resetTime);
    bool running() const { return _runing; }

    void Start() override;

private:
    engine::Routine settle(float seconds);

    bool _runing = false;
    engine::Ref<engine::Rigidbody2D> _rigidbody;
};
