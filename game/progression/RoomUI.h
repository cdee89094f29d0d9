#pragma once
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Chip;
class Task;

// The home screen over the room: its edge panels of buttons, the room's task progress bar and reward,
// the task pointer, the entries to the other features.
class RoomUI : public engine::Behaviour {
public:
    static RoomUI* instance();
    // The task whose furniture the pointer marks the next time the screen shows.
    static Task* showTask();
    static void showTask(Task* task);

    // Editor-set (more with the screen's own work).
    engine::Ref<engine::GameObject> furnitureAppearPS;
    engine::Ref<engine::GameObject> furnitureClickPS;
    engine::Ref<engine::GameObject> taskPointer;
    engine::Ref<engine::GameObject> playButtonHelper;
    engine::Ref<Chip> taskProgressRewardChip;

    void Awake() override;

    // The progress sequence of one completed story task, before it counts as completed.
    void onTaskComplete();
    // Recolours the mini-game and capsule buttons from the completed-task count.
    void RefreshBtnState();
    // Slide the four edge panels in or out.
    void showButtons();
    void hideButtons();
    // The hint beside the play button, when its condition holds.
    void showPlayButtonHelper();
    // The play button.
    void Play();

private:
    struct State {
        engine::Ref<RoomUI> instance;
        Task* showTask = nullptr;
    };
    static State& s() { return engine::App::statics<State>(); }
};
