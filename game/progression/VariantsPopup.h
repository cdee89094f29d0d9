#pragma once
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
class Transform;
}  // namespace engine
class Furniture;
class Task;

// The variant popup "VariantsPopup" of the slot being handled (Furniture::instance()): one button per
// variant with its picture and price, the highlighted variant previewed on the slot, the purchase of a
// variant by its price type and the choice stored on the slot's task.
//
// A completion that offers the variant choice opens it through showForCompletion; the popup then runs
// that task's follow-up step (Task::afterComplete) once, when the player selects, closes, or leaves
// toward the capsule machine. A popup opened by tapping a finished piece runs none of its own.
class VariantsPopup : public engine::Behaviour {
public:
    static VariantsPopup* instance();

    // Shows the popup for the completion of task, whose follow-up step then waits until the popup is
    // left. When the popup cannot show (the tutorial refuses it), the close-up ends and the step runs now.
    static void showForCompletion(Task* task);
    // The task whose follow-up step waits on the popup; null when none.
    static Task* pendingCompletion();

    // Editor-set.
    engine::Ref<engine::GameObject> group;           // one child per variant button
    engine::Ref<engine::GameObject> tutorialArrows;  // shown while the tutorial runs
    engine::Ref<engine::ScrollRect> scroll;          // the row of buttons, sideways

    int variantId = 0;    // the highlighted variant
    int lastValidId = 0;  // the last variant owned and selected or bought

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // A variant button (tr is the button): highlights its variant.
    void variantClick(engine::Transform* tr);
    void variantIdClick();
    void priceButtonClick() { buy(false); }
    void buy(bool select = false);
    void selectClick();
    void hidePopupClick();

    // Redraws the buttons: highlight, price previews and the price button of the highlighted variant.
    void updateView();

private:
    void setup();
    int shownCount() const;
    // Hides the popup, shows the stored variant again and ends the close-up.
    void close();
    // Runs the waiting completion's follow-up step, once.
    static void runPendingAfterComplete();
    Furniture* furniture() const;
    Task* task() const;

    struct State {
        engine::Ref<VariantsPopup> instance;
        Task* pending = nullptr;
    };
    static State& s() { return engine::App::statics<State>(); }
};
