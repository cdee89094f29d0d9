/*
 * Leads a new player through a list of steps, one at a time, with a popup text or a pointing hand
 * for each. A step is put up after a delay, a tap or a reported board action takes it down again,
 * and completing it saves progress, moves the index and schedules the next step if that one starts
 * by itself. Index, showing flag and current dialog sit in one shared state, so they outlive a
 * single controller. Dialog chains borrow the popup, and hints outside the steps borrow the hand,
 * the overlay and the raised canvases. What raises a target must therefore lower it again before
 * the index moves on.
 */
#include "game/progression/TutorialController.h"

#include "engine/assets/DataAssets.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tween.h"
#include "game/board/Chip.h"
#include "game/board/FieldController.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/L.h"
#include "game/core/SaveController.h"
#include "game/liveops/EventController.h"
#include "game/progression/Furniture.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/SDKManager.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

namespace {

constexpr int kHandSortingOrder = 110;  // the target draws above everything, the overlay included
// handOn recognises a hand by this name alone, so the hand prefab has to yield copies named
// exactly so.
constexpr const char* kHandCopy = "Hand(Clone)";

// Texts carry a line break as the two characters backslash and n. Each pair becomes one newline,
// so the search can go on one character further: in a\nb the pair at 1 is replaced and the search
// resumes at 2, on the b.
std::string withLineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// Converted twice: the key before the lookup, so it is looked up with real newlines, and the
// result after it, since a translation may carry the two-character form as well.
std::string localized(const std::string& key) { return withLineBreaks(L::s(withLineBreaks(key))); }

// A hand copy that is not on its way out.
engine::GameObject* handOn(engine::GameObject* target) {
    if (!target) return nullptr;
    // Looks at direct children only, which is where instantiateHand puts the copy. Skipping one
    // that is pending destruction lets a new hand go onto the same target right after dropHand.
    for (const auto& child : target->children())
        if (child && child->name() == kHandCopy && !child->destroyPending()) return child.get();
    return nullptr;
}

// The tweens die first, since their callbacks would restart the animation. The hand is also
// switched off, because a destroyed object can linger for a while and would still be seen.
void dropHand(engine::GameObject* hand) {
    if (!hand) return;
    engine::Tween::KillAll(hand);
    hand->SetActive(false);
    engine::Destroy(hand);
}

// The consent comes first: a new player answers it before the tutorial speaks.
bool consentAsked() {
    Popup* privacy = UIController::popups().find("PrivacyPopup");
    return privacy && privacy->gameObject()->activeInHierarchy();
}

// A popup other than the board's task list is open and the target is not on it.
bool popupOver(const engine::GameObject* target) {
    const UIController* ui = UIController::instance();
    return ui && ui->isCoveringPopup(target);
}

// The first open source on the board, one that drops at a tap before others.
Chip* sourceForHand() {
    // Remembers the first source that qualifies but would not drop at a tap: an unopened chest, a
    // bubble, or one with no drop available. With a closed chest listed before a ready source the
    // ready one is returned; with no ready source at all, the chest is.
    Chip* fallback = nullptr;
    for (const auto& ref : ItemsController::chips()) {
        Chip* chip = ref.get();
        if (!chip || !chip->item || !chip->item->isSource || !chip->inField() || chip->trash() != 0 ||
            !chip->gameObject()->activeInHierarchy())
            continue;
        // A chest whose last drop time is still the minimum value has not dropped anything yet, so
        // it counts as closed.
        const bool closedChest = chip->item->isChest() && chip->lastDropTime() == engine::DateTime::MinValue;
        if (!closedChest && !chip->isBubble() && chip->dropAvailable()) return chip;
        if (!fallback) fallback = chip;
    }
    return fallback;
}

}  // namespace

TutorialController* TutorialController::instance() { return s().instance.get(); }

int TutorialController::currentStep() { return s().currentStep; }

// With 12 steps, index 11 is still running and 12 is finished. Without a controller the count is
// 0, so every index from 0 up reads as finished, while the unloaded -1 does not.
bool TutorialController::isFinish() {
    const TutorialController* controller = instance();
    const int count = controller ? static_cast<int>(controller->steps.size()) : 0;
    return s().currentStep >= count;
}

// Null while the index is unloaded (-1), past the end, or without a controller, so callers have to
// check. The pointer leads into the controller's own list and must not be kept across a change to
// that list.
const TutorialStep* TutorialController::current() {
    const TutorialController* controller = instance();
    const int step = s().currentStep;
    if (!controller || step < 0 || step >= static_cast<int>(controller->steps.size())) return nullptr;
    return &controller->steps[static_cast<std::size_t>(step)];
}

// For the methods that fill in a step's target and button while showing it; the step belongs to a
// non-const controller, so casting the const away is allowed.
TutorialStep* TutorialController::currentMutable() { return const_cast<TutorialStep*>(current()); }

std::string TutorialController::currentId() {
    const TutorialStep* step = current();
    return step && !isFinish() ? step->id : "";
}

// While the tutorial runs, chips react to a click in a source step only; before the index is
// loaded there is no step and the answer is no.
bool TutorialController::canChipClick() {
    if (isFinish()) return true;
    const TutorialStep* step = current();
    return step && step->type == TutorialStepType::ClickSource;
}

bool TutorialController::isShowing() { return s().isShowing; }
// Also true for a popup step that is still waiting out its delay, before anything is on screen.
bool TutorialController::isSpeaking() {
    const TutorialController* controller = instance();
    if (controller && controller->tutorialPopup && controller->tutorialPopup->gameObject()->activeSelf()) return true;
    const TutorialStep* step = current();
    return step && step->type == TutorialStepType::Popup;
}

// Compares with the exact object the hand was put on: in a merge step that is the parent of the
// first chip, in a source step the chip itself.
bool TutorialController::pointsAt(const engine::GameObject* target) {
    const TutorialStep* step = current();
    return target && s().isShowing && !s().currentDialog && step && step->type != TutorialStepType::Popup &&
           step->goForHand.get() == target;
}
const TutorialDialog* TutorialController::currentDialog() { return s().currentDialog; }
bool TutorialController::ShowHandSeparate() { return s().showHandSeparate; }

// ---- coming up ----

void TutorialController::Awake() {
    auto& st = s();
    st.dialogs = engine::DataAssets::LoadAll<TutorialDialog>("Dialogs");
    if (TutorialController* earlier = st.instance.get(); earlier && earlier != this)
        engine::Destroy(earlier->gameObject());
    // Has to be set before checkTutorial below, because isFinish and current find the steps
    // through this reference.
    st.instance = this;
    auto& prefs = engine::App::current().prefs();
    // The order of the two corrections matters. If stepBeforeDeleteAll were 4, a stored 2 would
    // first become 0, and with a taskTotalNum above 0 that 0 would then turn into kFinishedStep.
    int stored = prefs.GetInt("TUTORIAL_STEP", 0);
    // the steps before that one expect a new game: the tutorial starts over
    if (stored < stepBeforeDeleteAll) stored = 0;
    // A game played before it had a tutorial stored no progress: it is no new game to lead.
    if (stored == 0 && prefs.GetInt("taskTotalNum", 0) > 0) stored = kFinishedStep;
    // The index is -1 until the first controller of a run loads it. A later controller keeps the
    // shared index instead of falling back to the stored one, which can differ from it.
    if (st.currentStep == -1) {
        st.currentStep = stored;
        checkTutorial();
        // A step that waits for a task's follow-up, resumed after that follow-up ran in an earlier run:
        // nothing would call it up again.
        const TutorialStep* step = current();
        // checkTutorial has already scheduled a step with autoCheck, so the opposite condition
        // here keeps the step from being scheduled twice.
        if (step && !step->autoCheck && TasksController::owedFollowUps().empty())
            StartCoroutine(showTutorialCoroutine(step->delayBefore, nullptr));
    }
}

// The board's tutorial panel stands in for the chip bar, and the bag waits, while the tutorial runs.
void TutorialController::Start() {
    // A finished tutorial leaves panels and buttons as they are; finishTutorial is what reverses
    // the changes made here.
    if (isFinish()) return;
    if (UIController* ui = UIController::instance()) {
        if (ui->infoPanel) ui->infoPanel->SetActive(false);
        if (ui->tutorialInfoPanel) ui->tutorialInfoPanel->SetActive(true);
    }
    setBoardButtons(false);
}

void TutorialController::setBoardButtons(bool shown) {
    UIController* ui = UIController::instance();
    engine::GameObject* canvas = ui && ui->canvasUI ? ui->canvasUI->gameObject() : nullptr;
    if (!canvas) return;
    // The same buttons are looked for under two parents, and a path that does not exist is passed
    // over.
    for (const char* path : {"GameUI/InventoryButton", "GameUI/Bottom/InventoryButton", "GameUI/ShopButton",
                             "GameUI/Bottom/ShopButton"})
        if (engine::GameObject* button = canvas->child(path)) button->SetActive(shown);
}

// Schedules the current step if it starts by itself. A step without autoCheck stays current and
// silent until showTutorial is called for it.
void TutorialController::checkTutorial() {
    if (isFinish()) {
        SaveController::save("TUTORIAL_STEP", s().currentStep);
        return;
    }
    const TutorialStep* step = current();
    if (step && step->autoCheck) StartCoroutine(showTutorialCoroutine(step->delayBefore, nullptr));
}

// The null dialog means the current step, which is looked up after the wait and not at the time of
// this call.
void TutorialController::showTutorial(float secWait) {
    if (TutorialController* controller = instance())
        controller->StartCoroutine(controller->showTutorialCoroutine(secWait, nullptr));
}

engine::Routine TutorialController::showTutorialCoroutine(float secWait, const TutorialDialog* dialog) {
    co_await engine::WaitForSecondsRealtime(secWait);
    co_await engine::WaitUntil([] { return !consentAsked(); });
    // Checked after both waits, since the tutorial may have ended in the meantime.
    if (isFinish()) co_return;
    showStep(dialog);
}

// ---- showing ----

void TutorialController::showStep(const TutorialDialog* dialog) {
    const int index = s().currentStep;
    TutorialStep* step = currentMutable();
    if (!step) return;
    SDKManager::SendUserTutorialTj(index, false);
    if (step->eventsOnShow) step->eventsOnShow();
    if (current() != step) return;  // what ran on show moved the tutorial on
    // A dialog uses the popup whatever the type of the current step, and leaves the step itself
    // untouched.
    if (!dialog && step->type != TutorialStepType::Popup) {
        switch (step->type) {
            case TutorialStepType::Click: showClick(*step); break;
            case TutorialStepType::Merge: showMerge(*step); break;
            case TutorialStepType::ClickSource: showClickSource(*step); break;
            case TutorialStepType::Popup: break;
        }
    } else {
        showPopupText(dialog, step);
    }
    // The merge and source branches can pass their step at once; the index has then moved on, and
    // this step's text must not land on the panel.
    if (!dialog && descInfoText && current() == step) descInfoText->text = localized(step->desc);
}

bool TutorialController::showClick(TutorialStep& step) {
    const int index = s().currentStep;
    // This step's button cannot be fixed in advance: it is the badge on the furniture of whichever
    // task is first in the active list. With no task, furniture or badge the button becomes null
    // and the check below ends the call.
    if (step.id == "TaskClick") {
        const auto& active = TasksController::activeTasks();
        Task* first = active.empty() ? nullptr : active.front();
        engine::GameObject* badge = first && first->furniture ? first->furniture->taskGO.get() : nullptr;
        step.buttonForClick = badge ? badge->GetComponent<engine::Button>() : nullptr;
    }
    // Unlike a merge or source step without a target, this one does not pass: it stays current,
    // and a later showTutorial can try again.
    if (!step.buttonForClick) {
        engine::Log::Info("Cant find button for click in step: " + std::to_string(index));
        return false;
    }
    // An active overlay means a hand already holds the screen; going on would add a second hand
    // and replace the click subscription.
    if (tutorialOverlay && tutorialOverlay->activeSelf()) {
        engine::Log::Info("Tutorial hand already active: " + std::to_string(index));
        return false;
    }
    // Recorded on the step because hide lowers exactly this object again.
    step.goForHand = step.buttonForClick->gameObject();
    setOverlay(true);
    instantiateHand(step.goForHand.get(), step.buttonForClick.get(), true);
    clickAnim();
    return true;
}

void TutorialController::showMerge(TutorialStep& step) {
    // A hint the board already offers is used as it is. Otherwise a search is started from the
    // first free Toolbox_1 chip, and both hint chips are read again afterwards.
    if (!FieldController::hintChip1()) {
        for (const auto& ref : ItemsController::chips()) {
            Chip* chip = ref.get();
            if (chip && chip->item && chip->item->id == "Toolbox_1" && chip->inField() && chip->trash() == 0 &&
                !chip->isBubble()) {
                FieldController::searchHint(chip, true, false);
                break;
            }
        }
    }
    Chip* first = FieldController::hintChip1();
    Chip* second = FieldController::hintChip2();
    // Nothing the player could merge: a hand on nothing would hold the board, so the step passes.
    if (!first || !second || first->trash() != 0 || !first->gameObject()->parent()) {
        engine::Log::Warning("Tutorial: no pair to merge in step " + std::to_string(s().currentStep) +
                             "; the step passes");
        completeStep();
        return;
    }
    // The hand hangs on the chip's parent, not on the chip, and mergeAnim takes its starting
    // position from there. No overlay goes up, so the board stays open for the drag.
    step.goForHand = first->gameObject()->parent();
    instantiateHand(step.goForHand.get(), nullptr, false);
    mergeAnim();
}

void TutorialController::showClickSource(TutorialStep& step) {
    Chip* source = sourceForHand();
    if (!source || !source->gameObject()->parent()) {
        engine::Log::Warning("Tutorial: no source to tap in step " + std::to_string(s().currentStep) +
                             "; the step passes");
        completeStep();
        return;
    }
    step.goForHand = source->gameObject();
    source->select();
    instantiateHand(step.goForHand.get(), nullptr, false);
    clickAnim();
}

void TutorialController::showPopupText(const TutorialDialog* dialog, const TutorialStep* step) {
    const std::string speaker = dialog ? speakerKey(dialog->name) : step->name;
    // Kept as the untranslated key, so that stopPopupTextAnim can print the whole line without
    // knowing whether it came from a dialog or a step.
    desc_ = withLineBreaks(dialog ? dialog->desc : step->desc);
    const TutorialPopupImage image = dialog ? dialog->characterImage : step->characterImage;
    // Popup steps in a row leave the popup open between them, so it is opened only when it is
    // down.
    if (tutorialPopup && !tutorialPopup->gameObject()->activeSelf()) tutorialPopup->showPopup();
    if (nameText) nameText->text = L::s(speaker);
    // An earlier line may still be typing; two routines would write into the same text in turns.
    popupTextAnimCoroutine_.stop();
    // Set before the routine starts, because the routine clears it at its end; in the other order
    // a very short text could leave it set.
    typing_ = true;
    popupTextAnimCoroutine_ = StartCoroutine(popupTextAnim());
    if (popupDescText) engine::Tween::KillAll(popupDescText->gameObject());
    if (engine::GameObject* pictures = charactersImages.get()) {
        std::size_t i = 0;
        // The image's number picks the picture by its place among the children. Empty slots are
        // not counted, so the order of the children has to match the order of the image values.
        for (const auto& picture : pictures->children())
            if (picture) picture->SetActive(i++ == static_cast<std::size_t>(image));
    }
    s().isShowing = true;
}

engine::Routine TutorialController::popupTextAnim() {
    if (popupDescText) popupDescText->text.clear();
    const std::string text = localized(desc_);
    if (EventController::isEvent()) {
        // the whole text at once; the first tap still counts as one during the typing
        if (popupDescText) popupDescText->text = text;
        co_return;
    }
    // counted in characters, so a Chinese text is never cut inside one
    const std::size_t length = engine::utf8::length(text);
    for (std::size_t n = 1; n <= length; ++n) {
        // The part not yet typed is written too, in a fully transparent colour, so the line breaks
        // stay put while the text appears. At n = 2, Hello becomes He followed by a transparent
        // llo. One character comes per frame, so 60 characters take 60 frames.
        const std::size_t cut = engine::utf8::prefixBytes(text, n);
        if (popupDescText)
            popupDescText->text = text.substr(0, cut) + "<color=#0000>" + text.substr(cut) + "</color>";
        co_await engine::NextFrame();
    }
    // Drops the colour tags that the last round still wrote around an empty rest.
    if (popupDescText) popupDescText->text = text;
    typing_ = false;
}

void TutorialController::stopPopupTextAnim() {
    popupTextAnimCoroutine_.stop();
    typing_ = false;
    if (popupDescText) popupDescText->text = localized(desc_);
    // hide has cleared this flag before calling here. Without setting it again the next tap would
    // be ignored and the popup could not be left.
    s().isShowing = true;
}

// ---- the hand ----

void TutorialController::instantiateHand(engine::GameObject* target, engine::Button* button, bool withStepAction) {
    const TutorialStep* step = current();
    if (!target && step) target = step->goForHand.get();
    // The step's button is borrowed only when the tap is meant to finish the step, so a hint
    // without a button does not pick up the button of an unrelated step.
    if (!button && step && withStepAction) button = step->buttonForClick.get();
    if (!target || !tutorialHandPrefab) return;
    engine::GameObject* hand = engine::Instantiate(tutorialHandPrefab.get(), target);
    hand->transform().anchorMin = hand->transform().anchorMax = {0.5f, 0.5f};
    hand->transform().anchoredPosition = {0, 0};
    tutorialArrowGO_ = hand;
    if (button) {
        // The handle is kept so that hide can end the subscription; otherwise later clicks on the
        // same button would go on hiding whatever is up.
        if (withStepAction) stepClick_ = button->onClick.Subscribe([] { hideTutorial(); });
        if (engine::GameObject* parent = button->gameObject()->parent(); parent && !parent->activeSelf())
            parent->SetActive(true);
    }
    raise(target);
    s().isShowing = true;
}

void TutorialController::raise(engine::GameObject* target) {
    if (!target) return;
    // A second entry for one target would outlive a single lower call, which removes just one.
    for (const Raised& r : raised_)
        if (r.target.get() == target) return;
    // Only components added here are remembered, so lower leaves a canvas or raycaster the target
    // had of its own.
    Raised r{target, nullptr, nullptr};
    if (!target->GetComponent<engine::Canvas>()) r.canvas = target->AddComponent<engine::Canvas>();
    if (!target->GetComponent<engine::GraphicRaycaster>()) r.raycaster = target->AddComponent<engine::GraphicRaycaster>();
    if (engine::Canvas* canvas = target->GetComponent<engine::Canvas>()) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = kHandSortingOrder;
    }
    raised_.push_back(std::move(r));
}

void TutorialController::lower(engine::GameObject* target) {
    for (auto it = raised_.begin(); it != raised_.end(); ++it) {
        if (it->target.get() != target) continue;
        // The raycaster works on the canvas and goes first. Both go immediately, because a raise
        // in the same frame would otherwise find the dying canvas and add none of its own.
        if (it->raycaster) engine::DestroyImmediate(it->raycaster.get());
        if (it->canvas) engine::DestroyImmediate(it->canvas.get());
        // Erasing invalidates the iterator, hence the return right after it.
        raised_.erase(it);
        return;
    }
}

// One round takes 2.3 seconds: still until 0.5, shrinking to 0.8 until 2.0, back to full size by
// 2.3, then the method calls itself. Killing the tweens at the start keeps two rounds from running
// on one hand.
void TutorialController::clickAnim(engine::GameObject* hand) {
    if (!hand) hand = tutorialArrowGO_.get();
    if (!hand) return;
    engine::Tween::KillAll(hand);
    hand->SetActive(true);
    hand->transform().localScale = {1, 1, 1};
    engine::Tween::Scale(hand, 0.8f, 1.5f).SetDelay(0.5f);
    engine::Ref<TutorialController> self = this;
    engine::Ref<engine::GameObject> shown = hand;
    engine::Tween::Scale(hand, 1.0f, 0.3f).SetDelay(2.0f).OnComplete([self, shown] {
        // The loop ends by itself once the hand is neither the current one nor the one on Play.
        // The references are checked first because either object may be gone by then.
        if (self && shown && (self->tutorialArrowGO_.get() == shown.get() || self->awayHand_.get() == shown.get()))
            self->clickAnim(shown.get());
    });
}

void TutorialController::mergeAnim() {
    engine::GameObject* hand = tutorialArrowGO_.get();
    const TutorialStep* step = current();
    Chip* second = FieldController::hintChip2();
    if (!hand || !step || !step->goForHand) return;
    engine::Tween::KillAll(hand);
    hand->SetActive(true);
    hand->transform().localScale = {1, 1, 1};
    // The previous round left the hand on the second chip, so each round starts by putting it
    // back.
    hand->transform().setPosition(step->goForHand->transform().position());
    engine::Tween::Scale(hand, 0.8f, 0.3f);
    // A round shrinks the hand until 0.3 seconds, drags it until 1.3 and grows it until 1.6. The
    // second chip is looked up anew each round; if it is missing, the hand pulses in place.
    if (second) engine::Tween::Move(hand, second->gameObject()->transform().position(), 1.0f).SetDelay(0.3f);
    engine::Ref<TutorialController> self = this;
    engine::Ref<engine::GameObject> shown = hand;
    engine::Tween::Scale(hand, 1.0f, 0.3f).SetDelay(1.3f).OnComplete([self, shown] {
        if (!self || !shown || self->tutorialArrowGO_.get() != shown.get()) return;
        shown->SetActive(false);
        // A tween from full size to full size on the hidden hand, serving as a 0.6 second pause
        // before the next round; the whole cycle is 2.2 seconds.
        engine::Tween::Scale(shown.get(), 1.0f, 0.6f).OnComplete([self, shown] {
            if (!self || !shown || self->tutorialArrowGO_.get() != shown.get() || !s().isShowing) return;
            self->mergeAnim();
        });
    });
}

// The tweens have to be killed, since the next round of the animation would switch the hand on
// again. The showing flag stays set, which is what lets resumeHand bring the hand back.
void TutorialController::hideHand() {
    TutorialController* controller = instance();
    if (!controller || !s().isShowing) return;
    if (engine::GameObject* hand = controller->tutorialArrowGO_.get()) {
        engine::Tween::KillAll(hand);
        hand->SetActive(false);
    }
}

void TutorialController::resumeHand() {
    TutorialController* controller = instance();
    if (!controller || !s().isShowing || !controller->tutorialArrowGO_) return;
    controller->tutorialArrowGO_->SetActive(true);
    controller->mergeAnim();
}

// Applies the sorting again to the current step's target, provided it is raised at the moment;
// other raised targets are left alone.
void TutorialController::handCanvasEnable() {
    TutorialController* controller = instance();
    const TutorialStep* step = current();
    if (!controller || isFinish() || !step || !step->goForHand) return;
    for (const Raised& r : controller->raised_)
        if (r.target.get() == step->goForHand.get())
            if (engine::Canvas* canvas = r.target->GetComponent<engine::Canvas>()) {
                canvas->overrideSorting = true;
                canvas->sortingOrder = kHandSortingOrder;
            }
}

void TutorialController::setOverlay(bool shown) {
    if (tutorialOverlay) tutorialOverlay->SetActive(shown);
}

// ---- completing ----

void TutorialController::hideTutorial() {
    if (TutorialController* controller = instance()) controller->hide();
}

void TutorialController::hide() {
    auto& st = s();
    // Read before the popup may be closed below, so the later branches know whether it was up when
    // the tap came.
    const bool popupShown = tutorialPopup && tutorialPopup->gameObject()->activeSelf();
    // A tap while a dialog line types only finishes the line, with the popup still up for the next tap.
    if (st.currentDialog && popupShown && !typing_) tutorialPopup->hidePopup();
    if (!st.isShowing) return;
    // Cleared early so that a second call does nothing; a tap that merely finishes the typing sets
    // it again through stopPopupTextAnim.
    st.isShowing = false;

    // Dialogs are handled before steps, so a tap on a dialog does not complete the step waiting
    // behind it.
    if (st.currentDialog) {
        if (typing_) {
            stopPopupTextAnim();
            return;
        }
        const TutorialDialog* next = nullptr;
        // The chain is linked backwards: each dialog names the one it follows. If B names A, B
        // comes up after A; if several name A, the first in the list wins.
        for (const TutorialDialog* d : st.dialogs)
            if (d && d->dialog && d->dialog->id == st.currentDialog->id) {
                next = d;
                break;
            }
        st.currentDialog = next;
        if (next) {
            StartCoroutine(showTutorialCoroutine(next->delayBefore, next));
        } else {
            // The chain has ended, and the player is pointed to Play with a hint that belongs to
            // no step.
            if (tutorialPopup && tutorialPopup->gameObject()->activeSelf()) tutorialPopup->hidePopup();
            RoomUI* room = RoomUI::instance();
            if (room && room->_playButton)
                instantiateHandSeparately(room->_playButton->gameObject(), room->_playButton.get(), true);
        }
        return;
    }
    if (isFinish()) {
        if (popupShown) tutorialPopup->hidePopup();
        return;
    }
    TutorialStep* step = currentMutable();
    if (!step) return;
    if (step->type == TutorialStepType::Popup) {
        if (typing_) {
            stopPopupTextAnim();
            return;
        }
        // The popup stays open between two popup steps: if steps 4 and 5 are popups and 6 is a
        // merge, it stays after 4 and closes after 5.
        const std::size_t next = static_cast<std::size_t>(st.currentStep) + 1;
        const bool nextIsPopup = next < steps.size() && steps[next].type == TutorialStepType::Popup;
        if (!nextIsPopup && tutorialPopup && tutorialPopup->gameObject()->activeSelf()) tutorialPopup->hidePopup();
    } else {
        // the copy goes: a hidden one left on the target would keep other hands off it
        if (tutorialArrowGO_) dropHand(tutorialArrowGO_.get());
        tutorialArrowGO_ = nullptr;
        setOverlay(false);
    }
    stepClick_.reset();
    if (step->goForHand) lower(step->goForHand.get());
    // Must come last: it moves the index, and the clean-up above still needs the old step's
    // target.
    completeStep();
}

// Board actions report here. One that comes during a step's delay, or that fits another type, does
// not complete the step.
void TutorialController::stepComplete(TutorialStepType type) {
    const TutorialStep* step = current();
    if (s().isShowing && step && step->type == type) hideTutorial();
}

void TutorialController::completeStep() {
    auto& st = s();
    const int index = st.currentStep;
    const TutorialStep* step = current();
    if (!step) return;
    const int plus = step->plusStepForSave;
    // The saved index may run ahead of the live one. Step 5 with a plusStepForSave of 2 saves 8,
    // so a restart resumes at 8 while this run goes on with 6.
    if (step->isSave) SaveController::save("TUTORIAL_STEP", index + plus + 1);
    AnalyticsController::sendEvent("Tutorial", {{"Step", std::to_string(index) + "_" + step->id}});
    SDKManager::SendUserTutorialTj(index, true);
    // Tied to the position in the list and not to the step's id, so inserting or removing an
    // earlier step changes which one triggers it.
    if (index == 3) engine::PublisherSdk::current().startRealNameVerification();
    st.currentStep = index + 1;
    // The extra steps count here as well. With 12 steps, completing index 9 with a plus of 2 gives
    // 10 + 2 = 12, so the tutorial finishes and steps 10 and 11 do not run.
    if (st.currentStep + plus < static_cast<int>(steps.size()))
        checkTutorial();
    else
        finishTutorial();
}

void TutorialController::finishTutorial() {
    if (UIController* ui = UIController::instance()) {
        if (ui->tutorialInfoPanel) ui->tutorialInfoPanel->SetActive(false);
        if (ui->infoPanel) ui->infoPanel->SetActive(true);
    }
    setBoardButtons(true);
    auto& st = s();
    // Moved to the end because the last steps may have been skipped; isFinish would otherwise
    // still say no.
    st.currentStep = static_cast<int>(steps.size());
    SaveController::save("TUTORIAL_FINISH", 1);
    // Written after completeStep's own save, so the finished mark replaces the plain index.
    engine::App::current().prefs().SetInt("TUTORIAL_STEP", kFinishedStep);
    st.isShowing = false;
    AnalyticsController::sendEvent("TutorialComplete");
    if (RoomUI* room = RoomUI::instance()) room->showPlayButtonHelper();
}

// ---- dialogs and free-standing hands ----

void TutorialController::showEventTutorialDialog() {
    TutorialController* controller = instance();
    if (!controller) return;
    auto& st = s();
    // Cleared first, so a missing opening dialog leaves nothing to show instead of continuing an
    // older chain.
    st.currentDialog = nullptr;
    for (const TutorialDialog* d : st.dialogs)
        if (d && d->id == "Event_1_Dialog_1") {
            st.currentDialog = d;
            break;
        }
    showTutorialDialogAfterDialog();
}

void TutorialController::showTutorialDialogAfterDialog() {
    TutorialController* controller = instance();
    const TutorialDialog* dialog = s().currentDialog;
    if (controller && dialog)
        controller->StartCoroutine(controller->showTutorialCoroutine(dialog->delayBefore, dialog));
}

bool TutorialController::instantiateHandSeparately(engine::GameObject* goForHand, engine::Button* buttonForClick,
                                                   bool isShowMask) {
    TutorialController* controller = instance();
    // A target that already carries a hand is refused, which keeps repeated calls from stacking
    // hands and click handlers.
    if (!controller || !goForHand || handOn(goForHand)) return false;
    // Without a button to take it away, the target's own does; a target without one gets no overlay,
    // which could never be taken off again,
    if (!buttonForClick) buttonForClick = goForHand->GetComponent<engine::Button>();
    // nor over a screen the target is not on: only the target would take a tap, and none could reach it
    if (!buttonForClick || !goForHand->activeInHierarchy()) isShowMask = false;
    s().showHandSeparate = buttonForClick != nullptr;  // nothing would clear it
    // Passing false keeps a tap on this hand from completing the current step.
    controller->instantiateHand(goForHand, buttonForClick, false);
    engine::Ref<TutorialController> self = controller;
    engine::Ref<engine::GameObject> target = goForHand;
    if (buttonForClick) {
        // it stays on the button: a later click finds no hand and only clears the flag
        buttonForClick->onClick
            .Subscribe([self, target] {
                if (self) self->removeHandSeparately(target.get());
            })
            .release();
    }
    controller->clickAnim();
    controller->setOverlay(isShowMask);
    // Recorded only together with an overlay, since LateUpdate watches the target for the
    // overlay's sake.
    if (isShowMask) controller->maskedTarget_ = goForHand;
    return true;
}

// A hint's target that leaves the screen takes its hand and overlay with it: nothing else could be tapped.
// A popup that comes up over the hint (the level-up after a delivery) takes the taps: the hint waits
// under it and comes back once it has gone.
void TutorialController::LateUpdate() {
    // Runs before the early return, as it has to follow the room every frame, with or without a
    // hint.
    leadBackToBoard();
    engine::GameObject* target = maskedTarget_.get();
    // The handle tells a hint that was never set from one whose target has been destroyed. The
    // second case must go on, to take the overlay off.
    if (!maskedTarget_.handle()) return;
    if (!target || !target->activeInHierarchy()) {
        maskedTarget_ = nullptr;
        hintCovered_ = false;
        if (target) removeHandSeparately(target);
        else setOverlay(false);
        return;
    }
    const bool covered = popupOver(target);
    // Acts on a change only; otherwise the hand's animation would start over every frame.
    if (covered == hintCovered_) return;
    hintCovered_ = covered;
    setOverlay(!covered);
    engine::GameObject* hand = handOn(target);
    if (covered) {
        // Lowered so that the popup draws above the target instead of under it.
        lower(target);
        if (hand) {
            engine::Tween::KillAll(hand);
            hand->SetActive(false);
        }
    } else {
        raise(target);
        if (hand && tutorialArrowGO_.get() == hand) clickAnim();
        else if (hand) hand->SetActive(true);
    }
}

void TutorialController::removeHandSeparately(engine::GameObject* target) {
    if (maskedTarget_.get() == target) {
        maskedTarget_ = nullptr;
        hintCovered_ = false;
    }
    if (engine::GameObject* hand = handOn(target)) {
        // Forgotten before it is dropped, so no later call animates a hand that is on its way out.
        if (tutorialArrowGO_.get() == hand) tutorialArrowGO_ = nullptr;
        dropHand(hand);
        lower(target);
        s().isShowing = false;
        setOverlay(false);
    }
    s().showHandSeparate = false;
}

// The board's Home and a task's Show lead to the room during the board's lessons too, where nothing but
// the board goes on with them: the room waits dimmed, with a hand on Play, until the player goes back.
void TutorialController::leadBackToBoard() {
    const TutorialStep* step = current();
    RoomUI* room = RoomUI::instance();
    engine::Button* play = room ? room->_playButton.get() : nullptr;
    const bool lesson = s().isShowing && !s().currentDialog && step &&
                        (step->type == TutorialStepType::Merge || step->type == TutorialStepType::ClickSource);
    // Waits while a masked hint is up, because both use the same overlay.
    const bool inRoom = lesson && play && room->gameObject()->activeInHierarchy() &&
                        play->gameObject()->activeInHierarchy() && !maskedTarget_.handle();
    auto letGo = [this] {
        awayClick_.reset();
        if (awayHand_) dropHand(awayHand_.get());
        awayHand_ = nullptr;
        if (awayTarget_) lower(awayTarget_.get());
        awayTarget_ = nullptr;
        // The overlay stays if a hint has taken it over in the meantime.
        if (!maskedTarget_.handle()) setOverlay(false);
    };
    if (!inRoom) {
        // After a tap on Play the state is Returning and everything has been let go already, so
        // only Led needs it here.
        if (away_ == Away::Led) letGo();
        away_ = Away::No;
        return;
    }
    // One hand per visit. The Returning state blocks a new one while the room is still visible
    // after the tap, until the first branch resets it to No.
    if (away_ != Away::No || !tutorialHandPrefab) return;
    away_ = Away::Led;
    engine::GameObject* target = play->gameObject();
    engine::GameObject* hand = engine::Instantiate(tutorialHandPrefab.get(), target);
    hand->transform().anchorMin = hand->transform().anchorMax = {0.5f, 0.5f};
    hand->transform().anchoredPosition = {0, 0};
    // Kept apart from the step's own hand, which stays on the board and is still needed when the
    // player returns.
    awayHand_ = hand;
    awayTarget_ = target;
    raise(target);
    setOverlay(true);
    clickAnim(hand);
    // the room's own pointer on a task's badge (a task's Show) would point at what waits
    if (room->taskPointer) room->taskPointer->SetActive(false);
    // gone with the tap, so nothing stands over the fade back to the board
    engine::Ref<TutorialController> self = this;
    awayClick_ = play->onClick.Subscribe([self, letGo] {
        if (!self || self->away_ != Away::Led) return;
        self->away_ = Away::Returning;
        letGo();
    });
}
