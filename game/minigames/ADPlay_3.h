#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"

// The story of the 3D swap-three mini-game: a component of the story object's template. Each step
// switches some of its objects and moves its camera to the next clip; the girl plays once at the
// first step. Holding the development key L plays the steps one by one without the board.
class ADPlay_3 : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> cameraAni;
    engine::Ref<engine::Animator> girlAni;
    engine::Ref<engine::GameObject> cloth, fire, wall, cobwebs, snow, oldRoom, newRoom;
    int step = 0;
    bool isBusy = false;

    // The next step; a fourth and later change nothing but the count.
    void PlayStep();

    void Start() override;
    void Update() override;

private:
    engine::Routine DoCameraAni(std::string clip, float delay);
};
