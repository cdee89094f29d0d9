/*
 * Records where each button rests, then runs a routine that waits, slides the buttons out and
 * slides them back. Enabling puts them back at rest before the routine starts, and disabling stops
 * both the routine and the slides. Targets are worked out from the recorded positions, so repeated
 * cycles add up no drift.
 */
#include "game/ui/ButtonAutoMove.h"

#include "engine/tween/Tween.h"
#include "game/progression/TutorialController.h"

void ButtonAutoMove::Awake() {
    originLeftPosList.clear();
    originRightPosList.clear();
    // An empty slot still gets a zero position, which keeps both lists matched by index.
    for (const auto& go : moveLefts) originLeftPosList.push_back(go ? go->transform().localPosition() : engine::Vector3{});
    for (const auto& go : moveRights) originRightPosList.push_back(go ? go->transform().localPosition() : engine::Vector3{});
}

bool ButtonAutoMove::mayMove() { return TutorialController::isFinish() && !TutorialController::ShowHandSeparate(); }

void ButtonAutoMove::OnEnable() {
    ResetPos();
    if (mayMove()) StartMove();
}

void ButtonAutoMove::OnDisable() {
    routine_.stop();
    // Stopping the routine does not end a slide it has started, so the tweens are killed as well;
    // ResetPos mends a half-way position on the next enabling.
    for (const auto* list : {&moveLefts, &moveRights})
        for (const auto& go : *list)
            if (go) engine::Tween::KillAll(go.get());
}

void ButtonAutoMove::ResetPos() {
    for (std::size_t i = 0; i < moveLefts.size() && i < originLeftPosList.size(); ++i)
        if (moveLefts[i]) moveLefts[i]->transform().setLocalPosition(originLeftPosList[i]);
    for (std::size_t i = 0; i < moveRights.size() && i < originRightPosList.size(); ++i)
        if (moveRights[i]) moveRights[i]->transform().setLocalPosition(originRightPosList[i]);
}

void ButtonAutoMove::StartMove() {
    routine_.stop();
    routine_ = StartCoroutine(moving());
}

engine::Routine ButtonAutoMove::moving() {
    for (;;) {
        co_await engine::WaitForSeconds(stay);
        // Checked once a cycle, before moving out, so a slide out is still followed by its way
        // back. Ending here is final until StartMove runs again.
        if (!mayMove()) co_return;
        TweenMove(false);
        co_await engine::WaitForSeconds(duration);
        TweenMove(true);
        co_await engine::WaitForSeconds(duration);
    }
}

void ButtonAutoMove::TweenMove(bool isBack) {
    const float x = isBack ? 0 : offset;
    for (std::size_t i = 0; i < moveLefts.size() && i < originLeftPosList.size(); ++i) {
        engine::GameObject* go = moveLefts[i].get();
        if (!go) continue;
        engine::Tween::KillAll(go);
        // With offset 300, a left button resting at -400 goes to -700, and a right one at 400 goes
        // to 700.
        engine::Tween::LocalMoveX(go, originLeftPosList[i].x - x, duration);
    }
    for (std::size_t i = 0; i < moveRights.size() && i < originRightPosList.size(); ++i) {
        engine::GameObject* go = moveRights[i].get();
        if (!go) continue;
        engine::Tween::KillAll(go);
        engine::Tween::LocalMoveX(go, originRightPosList[i].x + x, duration);
    }
}
