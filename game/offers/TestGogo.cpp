/*
 * Runs a timed mixing phase in which tagged balls staying in the trigger are kicked; each ball
 * limits its own kicks.
 */
#include "game/offers/TestGogo.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "game/offers/TestBall.h"

void TestGogo::Update() {
    // A Play set during mixing is left standing and starts another round once this one ends.
    if (isPlaying) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) Play = true;
    if (!Play) return;
    Play = false;
    StartCoroutine(mix());
}

engine::Routine TestGogo::mix() {
    isPlaying = true;
    co_await engine::WaitForSeconds(WaitSeconds);
    isPlaying = false;
}

void TestGogo::OnTriggerStay2D(engine::Collider2D& other) {
    if (!isPlaying || other.gameObject()->tag != ballTag) return;
    if (auto* ball = other.gameObject()->GetComponent<TestBall>()) ball->Run(static_cast<float>(Scale), ResetSeconds);
}
