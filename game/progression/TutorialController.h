#pragma once
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/progression/TutorialStep.h"

class Task;

// The tutorial: an ordered list of steps set in the main scene, and the gate the board and the screens
// read while it runs. The current step lives in the run and outlives a controller.
class TutorialController : public engine::Behaviour {
public:
    static TutorialController* instance();

    // Editor-set.
    int stepBeforeDeleteAll = 0;  // the lowest stored step that can be resumed
    std::vector<TutorialStep> steps;

    // Index of the current step: -1 until the first controller has come up, the number of steps once
    // the tutorial is done.
    static int currentStep();
    static bool isFinish();
    // The current step's id, "" once done.
    static std::string currentId();
    // Chips take taps once the tutorial is done, and during a step that asks to tap a source.
    static bool canChipClick();
    // Completes the current step when it is showing and of that type.
    static void stepComplete(TutorialStepType type);
    // Hides the pointing hand while a step shows (a drag starts), and shows it again (the drag ended).
    static void hideHand();
    static void resumeHand();
    // Draws the current step's hand target above the rest of the screen while the tutorial runs.
    static void handCanvasEnable();

    // The tutorial's dialogs come with the tutorial's own work; until then these show nothing.
    // The dialog a completed task leads to.
    static void showTutorialDialogAfterTask(Task* task) { (void)task; }
    // Shows the current step again after delay seconds.
    static void showTutorial(float delay) { (void)delay; }
    // A hand shown apart from the steps is on screen (none can be until the tutorial comes).
    static bool ShowHandSeparate() { return false; }
    // The dialog of the first entry into the first event's room.
    static void showEventTutorialDialog() {}
    // A hand on target apart from the steps, gone on a tap of button; does nothing until the tutorial comes.
    static void instantiateHandSeparately(engine::GameObject*, engine::Component*, bool isShowMask) { (void)isShowMask; }

    void Awake() override;

private:
    static const TutorialStep* current();
    void checkTutorial();

    struct State {
        engine::Ref<TutorialController> instance;
        int currentStep = -1;
    };
    static State& s() { return engine::App::statics<State>(); }
};
