/*
 * Lays the story scene over the running game and plays it as timed coroutines. LoadScene keeps
 * what it changes in a shared state, Awake publishes the component and runs the waiting callback,
 * and UnLoadScene puts the kept light, camera and room back. UnLoadScene therefore belongs after a
 * LoadScene, whose saved colour it restores.
 */
#include "game/minigames/ADPlay_3_2.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/toolkit/StageCamera.h"
#include "engine/tween/Tween.h"
#include "game/minigames/ADPlayUtils.h"

ADPlay_3_2* ADPlay_3_2::Instance() {
    return s().Instance.get();
}

void ADPlay_3_2::LoadScene(std::function<void()> callback) {
    auto& st = s();
    // Stored before the load is asked for, because Awake of the loaded component picks it up.
    st.callback = std::move(callback);
    engine::SceneManager::LoadScene(kScenePath, engine::LoadSceneMode::Additive);
    // Has to be read before the next line overwrites it.
    st.originColor = engine::RenderSettings::ambientLight();
    engine::RenderSettings::setAmbientLight(kStoryLight);
    if (engine::GameObject* go = engine::GameObject::Find("CameraRoom/CameraRoom"))
        if (auto* camera = go->GetComponent<engine::Camera>()) {
            st.gameCamera = camera;
            camera->setEnabled(false);
        }
    if (engine::GameObject* room = engine::GameObject::Find("Room")) {
        st.gameRoom = room;
        room->SetActive(false);
    }
}

void ADPlay_3_2::UnLoadScene() {
    auto& st = s();
    st.callback = nullptr;  // nobody waits for a scene being unloaded
    engine::SceneManager::UnloadScene(kScenePath);
    engine::RenderSettings::setAmbientLight(st.originColor);
    if (engine::Camera* camera = st.gameCamera.get()) camera->setEnabled(true);
    // Cleared after use, so a repeated unload leaves camera and room alone.
    st.gameCamera = nullptr;
    if (engine::GameObject* room = st.gameRoom.get()) room->SetActive(true);
    st.gameRoom = nullptr;
}

void ADPlay_3_2::Awake() {
    auto& st = s();
    // Set before the callback runs, since the window it opens asks for Instance().
    st.Instance = this;
    if (st.callback) {
        // Moved out and cleared before the call, so it runs once and may itself change the shared
        // state.
        auto callback = std::move(st.callback);
        st.callback = nullptr;
        callback();
    }
}

void ADPlay_3_2::Start() {
    if (engine::Camera* stage = engine::StageCamera::main())
        if (cameraAni)
            if (auto* camera = cameraAni->GetComponentInChildren<engine::Camera>(true))
                camera->cameraStack.emplace_back(stage);
    StartCoroutine(Step1());
}

void ADPlay_3_2::Update() {
    if (engine::Input::GetKey(engine::KeyCode::L) && !isBusy) {
        isBusy = true;
        PlayStep();
    }
}

void ADPlay_3_2::OnDestroy() {
    auto& st = s();
    // Another component may have taken the place already; only its own entry is cleared.
    if (st.Instance.get() == this) st.Instance = nullptr;
    if (cameraAni)
        for (const char* trigger : {"t0", "t1", "t2", "t3"}) cameraAni->ResetTrigger(trigger);
    if (girlAni) girlAni->ResetTrigger("t0");
}

void ADPlay_3_2::PlayStep() {
    // Step1 is the opening, started by Start and not counted here, so count 0 leads to Step2 and
    // count 1 to Step3.
    const int s = step++;
    if (s == 0)
        StartCoroutine(Step2());
    else if (s == 1)
        StartCoroutine(Step3());
}

engine::Routine ADPlay_3_2::Step1() {
    co_await engine::WaitForSeconds(2);
    if (cameraAni) cameraAni->SetTrigger("t0");
    isBusy = false;
}

// The stoves trade places at once, the camera gets t1 at 0.5 s and t2 at 1.5 s.
engine::Routine ADPlay_3_2::Step2() {
    ADPlayUtils::SetActive(newStove, true);
    ADPlayUtils::SetActive(oldStove, false);
    co_await engine::WaitForSeconds(0.5f);
    if (cameraAni) cameraAni->SetTrigger("t1");
    co_await engine::WaitForSeconds(1);
    if (cameraAni) cameraAni->SetTrigger("t2");
    isBusy = false;
}

// The flash starts at 1.5 s and fades for 2 s; the rooms are exchanged at 1.7 s, while it is still
// fading. The camera follows at 2.7 s and isBusy clears at 3.7 s.
engine::Routine ADPlay_3_2::Step3() {
    ADPlayUtils::SetActive(chuizi, true);
    ADPlayUtils::SetActive(smoke, true);
    co_await engine::WaitForSeconds(1.5f);
    if (engine::Image* flash = splash.get()) {
        flash->gameObject()->SetActive(true);
        engine::Tween::ColorTo(flash, engine::Color{1, 1, 1, 0}, 2);
    }
    ADPlayUtils::SetActive(glow, true);
    co_await engine::WaitForSeconds(0.2f);
    ADPlayUtils::SetActive(newLight, true);
    ADPlayUtils::SetActive(newScene, true);
    ADPlayUtils::SetActive(oldRoom, false);
    ADPlayUtils::SetActive(chuizi, false);
    co_await engine::WaitForSeconds(1);
    if (cameraAni) cameraAni->SetTrigger("t3");
    ADPlayUtils::SetActive(glow, false);
    if (girlAni) girlAni->Play("Female_success");
    co_await engine::WaitForSeconds(1);
    isBusy = false;
}
