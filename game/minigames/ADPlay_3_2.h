#pragma once
#include <functional>

#include "engine/canvas/Camera.h"
#include "engine/canvas/Image.h"
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"

// The story of the five-by-five mini-game: the one component of the story scene "Assets/Scenes/AdScene",
// which it loads on top of the main scene (the room hidden, its camera off, the light changed) and
// unloads again (all of it given back). Its first step brings the new stove, its second the hammer, a
// white flash and the renovated room.
class ADPlay_3_2 : public engine::Behaviour {
public:
    static constexpr const char* kScenePath = "Assets/Scenes/AdScene";
    static constexpr engine::Color kStoryLight{126.0f / 255, 140.0f / 255, 168.0f / 255, 1};

    // callback runs once, when the scene's story component comes up.
    static void LoadScene(std::function<void()> callback);
    static void UnLoadScene();
    static ADPlay_3_2* Instance();

    engine::Ref<engine::Animator> cameraAni;
    engine::Ref<engine::Animator> girlAni;
    engine::Ref<engine::GameObject> oldStove, newStove, oldRoom, newLight, newScene;
    engine::Ref<engine::Image> splash;
    engine::Ref<engine::GameObject> chuizi, smoke, glow;
    int step = 0;
    bool isBusy = false;

    // The next step; a third and later change nothing but the count.
    void PlayStep();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Step1();
    engine::Routine Step2();
    engine::Routine Step3();

    struct State {
        engine::Ref<ADPlay_3_2> Instance;
        engine::Color originColor;
        std::function<void()> callback;
        engine::Ref<engine::Camera> gameCamera;
        engine::Ref<engine::GameObject> gameRoom;
    };
    static State& s() { return engine::App::statics<State>(); }
};
