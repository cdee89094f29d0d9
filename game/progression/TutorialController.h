#pragma once
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/progression/TutorialDialog.h"
#include "game/progression/TutorialStep.h"

namespace engine {
class Canvas;
class GraphicRaycaster;
class Text;
}  // namespace engine
class Popup;
class Task;

// The tutorial: an ordered list of steps set in the main scene, each a character popup or a pointing
// hand on a button, a merge or a source; the character dialogs; and the free-standing hands other
// features put on their buttons. Its state is the gate the board and the screens read while it runs.
// The current step lives in the run and outlives a controller.
class TutorialController : public engine::Behaviour {
public:
    // The stored step of a finished tutorial.
    static constexpr int kFinishedStep = 111;

    static TutorialController* instance();

    // Editor-set.
    engine::Ref<engine::GameObject> tutorialHandPrefab;  // named "Hand", so its copies are "Hand(Clone)"
    engine::Ref<engine::GameObject> tutorialOverlay;     // dims the screen and takes the taps around the target
    engine::Ref<engine::Text> descInfoText;              // the text of the board's tutorial panel
    engine::Ref<Popup> tutorialPopup;                    // the character popup
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> popupDescText;
    engine::Ref<engine::GameObject> charactersImages;  // one picture per TutorialPopupImage, in order
    int stepBeforeDeleteAll = 0;                       // the lowest stored step that can be resumed
    std::vector<TutorialStep> steps;

    // Index of the current step: -1 until the first controller has come up, the number of steps once
    // the tutorial is done.
    static int currentStep();
    static bool isFinish();
    // The current step's id, "" once done.
    static std::string currentId();
    // Chips take taps once the tutorial is done, and during a step that asks to tap a source.
    static bool canChipClick();
    // A step, a dialog or a free-standing hand is on screen and waits for the player.
    static bool isShowing();
    // The character speaks, or is about to at the current step: what would open under or over her
    // popup waits until she has done.
    static bool isSpeaking();
    static const TutorialDialog* currentDialog();
    // Completes the current step when it is showing and of that type.
    static void stepComplete(TutorialStepType type);
    // Hides the pointing hand while a step shows (a drag starts), and shows it again (the drag ended).
    static void hideHand();
    static void resumeHand();
    // Draws the current step's hand target above the rest of the screen while the tutorial runs.
    static void handCanvasEnable();
    // The follow-up of a completed task has its own dialogs; none is tied to a task.
    static void showTutorialDialogAfterTask(Task* task) { (void)task; }
    // Shows the current step after secWait real seconds.
    static void showTutorial(float secWait);
    // A hand shown apart from the steps is on screen.
    static bool ShowHandSeparate();
    // The dialog chain of the first entry into the first event's room.
    static void showEventTutorialDialog();
    // Shows currentDialog after its delay.
    static void showTutorialDialogAfterDialog();
    // A hand on goForHand apart from the steps, gone on a click of buttonForClick, over the dimming
    // overlay when isShowMask. False when none was put up (no controller, or that target has one).
    static bool instantiateHandSeparately(engine::GameObject* goForHand, engine::Button* buttonForClick,
                                          bool isShowMask);
    // Completes what is showing: the popup's tap and a Click step's button.
    static void hideTutorial();

    // The current step's hand stands on this object, waiting for the player.
    static bool pointsAt(const engine::GameObject* target);

    // The hand now on screen for a step or apart from them; none when none is.
    engine::GameObject* tutorialArrowGO() const { return tutorialArrowGO_.get(); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    static const TutorialStep* current();
    TutorialStep* currentMutable();
    void checkTutorial();
    engine::Routine showTutorialCoroutine(float secWait, const TutorialDialog* dialog);
    void showStep(const TutorialDialog* dialog);
    bool showClick(TutorialStep& step);
    void showMerge(TutorialStep& step);
    void showClickSource(TutorialStep& step);
    void showPopupText(const TutorialDialog* dialog, const TutorialStep* step);
    engine::Routine popupTextAnim();
    void stopPopupTextAnim();
    void instantiateHand(engine::GameObject* target, engine::Button* button, bool withStepAction);
    void raise(engine::GameObject* target);
    void lower(engine::GameObject* target);
    void clickAnim(engine::GameObject* hand = nullptr);
    void mergeAnim();
    void hide();
    void completeStep();
    void finishTutorial();
    void setOverlay(bool shown);
    void removeHandSeparately(engine::GameObject* target);
    void setBoardButtons(bool shown);
    void leadBackToBoard();

    engine::Ref<engine::GameObject> tutorialArrowGO_;
    engine::RoutineHandle popupTextAnimCoroutine_;
    bool typing_ = false;  // the typing routine counts as running
    std::string desc_;     // the text key of the popup text being shown
    engine::Ref<engine::GameObject> maskedTarget_;  // of the hint's hand shown over the overlay
    bool hintCovered_ = false;                       // that hint waits under a popup
    engine::Subscription stepClick_;  // hideTutorial on the current Click step's button
    // The way back to a board lesson the player left for the room: a hand on Play over the overlay.
    enum class Away { No, Led, Returning };
    Away away_ = Away::No;
    engine::Ref<engine::GameObject> awayHand_;
    engine::Ref<engine::GameObject> awayTarget_;
    engine::Subscription awayClick_;
    // The layer and tap receiver given to each target that has a hand, to be taken off again.
    struct Raised {
        engine::Ref<engine::GameObject> target;
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<engine::GraphicRaycaster> raycaster;
    };
    std::vector<Raised> raised_;

    struct State {
        engine::Ref<TutorialController> instance;
        int currentStep = -1;
        std::vector<TutorialDialog*> dialogs;
        bool isShowing = false;
        const TutorialDialog* currentDialog = nullptr;
        bool showHandSeparate = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
