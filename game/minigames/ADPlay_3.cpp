/*
 * Plays a story in three steps, each switching scene objects and starting a camera clip after a
 * short delay. PlayStep is called from the game's window or by the L key in Update, and both
 * advance the same counter.
 */
#include "game/minigames/ADPlay_3.h"

#include "engine/canvas/Camera.h"
#include "engine/input/Input.h"
#include "engine/toolkit/StageCamera.h"
#include "game/minigames/ADPlayUtils.h"

void ADPlay_3::Start() {
    StartCoroutine(DoCameraAni("Camera1", 0.5f));
    if (engine::Camera* stage = engine::StageCamera::main())
        if (cameraAni)
            if (auto* camera = cameraAni->GetComponent<engine::Camera>())
                camera->cameraStack.emplace_back(stage);
}

void ADPlay_3::Update() {
    if (engine::Input::GetKey(engine::KeyCode::L) && !isBusy) {
        isBusy = true;
        PlayStep();
    }
}

engine::Routine ADPlay_3::DoCameraAni(std::string clip, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (cameraAni) cameraAni->Play(clip);
    // Lets the L key act again; since isBusy is set before PlayStep, a held key waits for the clip
    // to start. PlayStep itself does not test the flag, so calls from the board are not held back.
    isBusy = false;
}

void ADPlay_3::PlayStep() {
    const int s = step++;
    switch (s) {
        case 0:
            ADPlayUtils::SetActive(cloth, true);
            StartCoroutine(DoCameraAni("Camera2", 0.5f));
            if (girlAni) girlAni->Play("Take 002");
            break;
        case 1:
            ADPlayUtils::SetActive(cobwebs, false);
            ADPlayUtils::SetActive(fire, true);
            StartCoroutine(DoCameraAni("Camera3", 0.5f));
            break;
        case 2:
            ADPlayUtils::SetActive(oldRoom, false);
            ADPlayUtils::SetActive(newRoom, true);
            StartCoroutine(DoCameraAni("Camera4", 0.5f));
            break;
        default:
            break;
    }
}
