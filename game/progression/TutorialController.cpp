#include "game/progression/TutorialController.h"

#include "game/core/SaveController.h"

TutorialController* TutorialController::instance() { return s().instance.get(); }

int TutorialController::currentStep() { return s().currentStep; }

bool TutorialController::isFinish() {
    const TutorialController* controller = instance();
    const int count = controller ? static_cast<int>(controller->steps.size()) : 0;
    return s().currentStep >= count;
}

const TutorialStep* TutorialController::current() {
    const TutorialController* controller = instance();
    const int step = s().currentStep;
    if (!controller || step < 0 || step >= static_cast<int>(controller->steps.size())) return nullptr;
    return &controller->steps[static_cast<std::size_t>(step)];
}

std::string TutorialController::currentId() {
    const TutorialStep* step = current();
    return step && !isFinish() ? step->id : "";
}

bool TutorialController::canChipClick() {
    if (isFinish()) return true;
    const TutorialStep* step = current();
    return step && step->type == TutorialStepType::ClickSource;
}

// No step is drawn yet, so none is ever showing: there is nothing to complete, hide, show again or raise.
void TutorialController::stepComplete(TutorialStepType) {}
void TutorialController::hideHand() {}
void TutorialController::resumeHand() {}
void TutorialController::handCanvasEnable() {}

void TutorialController::Awake() {
    auto& st = s();
    if (TutorialController* earlier = st.instance.get(); earlier && earlier != this)
        engine::Destroy(earlier->gameObject());
    st.instance = this;
    int stored = engine::App::current().prefs().GetInt("TUTORIAL_STEP", 0);
    // the steps before that one expect a new game: the tutorial starts over
    if (stored < stepBeforeDeleteAll) stored = 0;
    if (st.currentStep == -1) {
        st.currentStep = stored;
        checkTutorial();
    }
}

void TutorialController::checkTutorial() {
    if (isFinish()) SaveController::save("TUTORIAL_STEP", s().currentStep);
}
