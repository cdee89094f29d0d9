/*
 * Builds the tutorial's hand, dimming overlay and character popup, gives them to the controller,
 * and then fills its list of steps. The parts are created hidden. A target that is known at build
 * time, such as the play button, is stored in its step directly; the merge pair and the Show
 * button depend on the state of the game, so their steps carry a function that finds them when the
 * step is shown. The popups have to be in the UI controller's list before this runs, because the
 * delivery step looks one up by name.
 */
#include "game/scenes/TutorialContent.h"

#include <map>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/core/GameObject.h"
#include "game/board/Chip.h"
#include "game/board/FieldController.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/TasksPopup.h"
#include "game/progression/TutorialController.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

using engine::Color;
using engine::GameObject;
using scene_parts::field;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;

namespace {

constexpr int kOverlaySortingOrder = 100;  // over the screens and popups, under the hand's target
constexpr int kPopupSortingOrder = 120;    // the character speaks over everything

// Its own layer, which takes the taps that land on it.
void layer(GameObject* go, int order) {
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    go->AddComponent<engine::GraphicRaycaster>();
}

// Empty slots in the list are skipped, and the first match wins. Null means there is no such
// popup, so the caller has to test the result.
Popup* findPopup(UIController* ui, const std::string& name) {
    for (const auto& p : ui->popupsList)
        if (p && p->gameObject()->name() == name) return p.get();
    return nullptr;
}

// The null tests come first, since every later test reads through c or its item. An item with no
// next() fails, so the lesson never points at a pair that has nothing to merge into.
bool open(Chip* c) {
    return c && c->item && c->item->next() && !c->item->isSource && c->inField() && c->trash() == 0 &&
           !c->isBubble() && !c->claiming() && c->gameObject()->activeInHierarchy();
}

// The first merge: two open chips the player can drag together, of an item no task asks for as it is, so
// the lesson takes nothing a delivery needs.
void pointFirstMerge() {
    // Only the presence of a key is read below: an item counts as wanted however many of it the
    // tasks ask for.
    std::map<const Item*, int> wanted;
    for (Task* task : TasksController::activeTasks())
        if (task)
            for (const ItemCount& row : task->itemsCount) wanted[row.item] += row.count;
    std::vector<Chip*> chips;
    for (const auto& ref : ItemsController::chips())
        if (open(ref.get())) chips.push_back(ref.get());
    // Cell order makes the choice repeatable: the pair starts at the lowest cell that has a
    // partner, whatever order the controller lists its chips in.
    std::stable_sort(chips.begin(), chips.end(), [](Chip* a, Chip* b) { return a->cellId() < b->cellId(); });
    // The first pass skips wanted items, the second takes any. Say a wanted item lies in cells 3
    // and 9 and a spare one in 5 and 7: the first pass points at 5 and 7. Without the spare chips,
    // the second pass points at 3 and 9. With no equal pair at all, no hint is shown.
    for (bool spareOnly : {true, false})
        for (std::size_t i = 0; i < chips.size(); ++i) {
            if (spareOnly && wanted.count(chips[i]->item)) continue;
            for (std::size_t j = i + 1; j < chips.size(); ++j)
                if (chips[j]->item == chips[i]->item) {
                    FieldController::showHint(chips[i], chips[j]);
                    return;
                }
        }
}

// The Show button of the first ready task in the board's list; the way home when none is ready.
engine::Button* readyTaskButton(engine::Button* home) {
    TasksPopup* list = TasksPopup::instance();
    GameObject* group = list ? list->tasksGroup.get() : nullptr;
    // The search starts at the list's offset, so earlier children are not looked at: with an
    // offset of 1 and four children it checks 1, 2 and 3.
    if (group)
        for (std::size_t i = static_cast<std::size_t>(list->offset); i < group->childCount(); ++i) {
            GameObject* show = group->children()[i]->child("Indicator/ShowButton");
            // A hidden or disabled button cannot be tapped, so the step must not wait on one.
            if (show && show->activeInHierarchy())
                if (auto* button = show->GetComponent<engine::Button>(); button && button->interactable) return button;
        }
    return home;
}

// Each step speaks as Mira, whatever its picture. The other fields keep their defaults until the
// builder sets them through steps.back() right after the push, so a step inserted between the two
// would receive settings meant for its neighbour.
TutorialStep step(const char* id, TutorialStepType type, const char* desc, float delayBefore,
                  TutorialPopupImage image = TutorialPopupImage::MiraDefault) {
    TutorialStep s;
    s.id = id;
    s.name = "Mira";
    s.desc = desc;
    s.delayBefore = delayBefore;
    s.type = type;
    s.characterImage = image;
    return s;
}

// The character popup: the whole screen takes the tap that goes on; the character speaks at the bottom.
void buildPopup(TutorialController* tutorial, GameObject* canvas) {
    auto* go = stretched("TutorialPopup", canvas);
    layer(go, kPopupSortingOrder);
    paint(go, {0, 0, 0, 0.35f});
    auto* tap = go->AddComponent<engine::Button>();
    tap->onClick.Bind(tutorial, [](TutorialController&) { TutorialController::hideTutorial(); });
    auto* popup = go->AddComponent<Popup>();
    // The panel hangs under this child, which is what the popup gets as its tween; the dimming and
    // the tap area stay on the root, outside it.
    auto* slide = stretched("Tween", go);
    popup->tween = slide;
    auto* panel = placed("Panel", slide, {0.5f, 0}, {0, 640}, {1000, 440});
    paint(panel, {1, 0.97f, 0.88f}, false);

    auto* pictures = placed("Characters", panel, {0, 0.5f}, {170, 20}, {260, 260});
    // Each picture's object is named after its sprite and starts hidden, so a single one can be
    // found by name under charactersImages and switched on.
    for (const char* sprite : {"mira_default", "mira_happy", "mira_sad", "event_mom"}) {
        auto* picture = stretched(sprite, pictures);
        paint(picture, scene_parts::kWhite, false)->sprite = sprite;
        picture->SetActive(false);
    }
    tutorial->charactersImages = pictures;
    auto* name = placed("Name", panel, {0, 1}, {580, -55}, {480, 70});
    paint(name, scene_parts::kHeader, false);
    tutorial->nameText = field(stretched("Text", name), "", 40, scene_parts::kWhite);
    tutorial->popupDescText =
        field(placed("Desc", panel, {0, 0.5f}, {650, 0}, {640, 240}), "", 38, scene_parts::kInk,
              engine::TextAnchor::UpperLeft);
    label(placed("Continue", panel, {1, 0}, {-170, 40}, {320, 50}), "Tap to continue", 30, {0.45f, 0.45f, 0.45f});
    go->SetActive(false);
    tutorial->tutorialPopup = popup;
}

}  // namespace

// Call it once per controller, with a ui that is not null: the steps are appended to whatever the
// list already holds. A null room is allowed and leaves PlayClick without a button.
void buildTutorial(TutorialController* tutorial, UIController* ui, RoomUI* room) {
    GameObject* canvas = ui->canvasUI ? ui->canvasUI->gameObject() : nullptr;
    // Leaves before anything is created, so a missing controller or canvas gives no half-built
    // tutorial.
    if (!tutorial || !canvas) return;

    // The hand points up: its fingertip, not its middle, sits on the target's centre.
    auto* hand = placed("Hand", tutorial->gameObject(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    // The offset is on the picture, so the holder's own centre stays the point to put on a target.
    paint(placed("Picture", hand, {0.5f, 0.5f}, {30, -75}, {140, 140}), scene_parts::kWhite, false)->sprite =
        "tutorial_hand";
    hand->SetActive(false);
    tutorial->tutorialHandPrefab = hand;

    auto* overlay = stretched("TutorialOverlay", canvas);
    layer(overlay, kOverlaySortingOrder);
    paint(overlay, {0, 0, 0, 0.55f});
    overlay->SetActive(false);
    tutorial->tutorialOverlay = overlay;

    buildPopup(tutorial, canvas);
    if (ui->tutorialInfoPanel) tutorial->descInfoText = ui->tutorialInfoPanel->child("Text")->GetComponent<engine::Text>();

    // The steps. A restart resumes at the last stored one: on the room screen, before the board's lessons,
    // before the delivery, and after it.
    using T = TutorialStepType;
    using I = TutorialPopupImage;
    // Four steps are marked with isSave: Tasks, ShowClick, DeliverClick and Styled.
    auto& steps = tutorial->steps;
    steps.push_back(step("Welcome", T::Popup, "tutorial_welcome", 1.0f, I::MiraHappy));
    steps.push_back(step("Tasks", T::Popup, "tutorial_tasks", 0));
    steps.back().isSave = true;
    steps.push_back(step("PlayClick", T::Click, "tutorial_play_info", 0.3f));
    if (room) steps.back().buttonForClick = room->_playButton;
    steps.push_back(step("Board", T::Popup, "tutorial_board", 1.0f));
    steps.push_back(step("FirstMerge", T::Merge, "tutorial_merge_info", 0.3f));
    // Given as a function, because the chips on the board change until the step is shown.
    steps.back().eventsOnShow = pointFirstMerge;
    steps.push_back(step("Merged", T::Popup, "tutorial_merged", 0.8f, I::MiraHappy));
    steps.push_back(step("SourceTap", T::ClickSource, "tutorial_source_info", 0.3f));
    steps.push_back(step("Energy", T::Popup, "tutorial_energy", 0.8f));
    steps.push_back(step("TaskReady", T::Popup, "tutorial_ready", 0, I::MiraHappy));
    steps.push_back(step("ShowClick", T::Click, "tutorial_show_info", 0.3f));
    steps.back().isSave = true;
    GameObject* home = canvas->child("GameUI/Bottom/HomeButton");
    engine::Ref<engine::Button> homeButton = home ? home->GetComponent<engine::Button>() : nullptr;
    engine::Ref<TutorialController> owner = tutorial;
    // Finds its step by id instead of keeping a reference, since the pushes below may move the
    // steps in memory; the id here has to match the one pushed above. If no task is ready, the
    // button is the home button, or null if that was not found either.
    steps.back().eventsOnShow = [owner, homeButton] {
        if (owner)
            for (TutorialStep& s : owner->steps)
                if (s.id == "ShowClick") s.buttonForClick = readyTaskButton(homeButton.get());
    };
    steps.push_back(step("Badge", T::Popup, "tutorial_badge", 1.5f));
    steps.push_back(step("TaskClick", T::Click, "tutorial_task_info", 0.2f));
    steps.push_back(step("DeliverClick", T::Click, "tutorial_deliver_info", 0.5f));
    steps.back().isSave = true;
    // TaskPopup must already be in the popups list. If it or its button is not there, the step
    // keeps the default buttonForClick.
    if (Popup* task = findPopup(ui, "TaskPopup"))
        if (GameObject* deliver = task->gameObject()->child("Tween/CompleteButton"))
            steps.back().buttonForClick = deliver->GetComponent<engine::Button>();
    // shown by the delivery's follow-up, once the style is chosen
    steps.push_back(step("Styled", T::Popup, "tutorial_styled", 0.5f, I::MiraHappy));
    steps.back().autoCheck = false;
    steps.back().isSave = true;
    steps.push_back(step("Goodbye", T::Popup, "tutorial_goodbye", 0));
}
