/*
 * Gives a ball one random push and ignores further calls until a wait has run out, so Run may be
 * called at every physics step.
 */
#include "game/offers/TestBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"

void TestBall::Start() { _rigidbody = gameObject()->GetComponent<engine::Rigidbody2D>(); }

void TestBall::Run(float scale, float resetTime) {
    if (_runing) return;
    _runing = true;
    const float a = engine::Random::Range(-0.5f, 0.5f);
    const float b = engine::Random::Range(0.5f, 1.0f);
    if (!_rigidbody) _rigidbody = gameObject()->GetComponent<engine::Rigidbody2D>();
    // With a scale of 500 the push is -250 to 250 sideways and 250 to 500 upward.
    if (_rigidbody) _rigidbody->AddForce({a * scale, b * scale}, engine::ForceMode2D::Force);
    StartCoroutine(settle(resetTime));
}

engine::Routine TestBall::settle(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    _runing = false;
}
