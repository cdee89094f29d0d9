#pragma once
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Task;

// One furniture slot of a room: what it shows before its task, while its task is open, and the
// variant the player chose. What the screens and the reveal need of it so far; the room's camera
// close-up and its particles come with the rooms.
class Furniture : public engine::Behaviour {
public:
    // The slot in focus.
    static Furniture* instance();
    static void instance(Furniture* furniture);

    // Editor-set.
    Task* task = nullptr;  // links itself to the task when it wakes
    engine::Ref<engine::GameObject> defaultObject;  // before the task opens
    engine::Ref<engine::GameObject> taskBadge;      // while the task is open
    std::vector<engine::Ref<engine::GameObject>> variants;

    void Awake() override;
    void OnDestroy() override;

    // Focuses this slot, opens "VariantsPopup" and plays the chosen variant's appearance.
    void variantClick();
    // Ends the close-up; nothing to end until the room camera moves.
    void endLookAt();
    // Shows the default object, the task badge or the chosen variant, as the task stands.
    void updateView();
    // The variant grows from half its size in 1 s with an elastic ease, and the placing sound plays.
    void animVariantAppear(int variantId);

private:
    struct State {
        engine::Ref<Furniture> instance;
    };
    static State& s() { return engine::App::statics<State>(); }
};
