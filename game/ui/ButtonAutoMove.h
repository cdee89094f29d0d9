#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Side buttons that now and then slide towards their edge of the screen and back, once the tutorial
// is over: `stay` seconds in place, then `offset` units out and back, `duration` seconds each way.
class ButtonAutoMove : public engine::Behaviour {
public:
    // Editor-set.
    float offset = 300;
    float duration = 3;
    float stay = 2;
    std::vector<engine::Ref<engine::GameObject>> moveLefts;
    std::vector<engine::Ref<engine::GameObject>> moveRights;

    std::vector<engine::Vector3> originLeftPosList;
    std::vector<engine::Vector3> originRightPosList;

    // Every button back where it was recorded.
    void ResetPos();
    // Out by offset, or back home.
    void TweenMove(bool isBack);
    void StartMove();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine moving();
    static bool mayMove();
    engine::RoutineHandle routine_;
};
