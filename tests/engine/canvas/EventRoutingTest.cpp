/*
 * These tests send scripted pointer input through a canvas scene and check which object hears it.
 * Input arrives by the tap and drag helpers, or by the Input calls followed by a frame, and the
 * outcome is read from click counters, a shared event log, drag counts and object positions. The
 * fixture supplies the app, a root canvas and builders for boxes and buttons, whose x and y count
 * from the parent's lower left corner. Between them the tests cover hit order, bubbling to
 * handlers, the click and drag rules, unusable controls, failing handlers and selection.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/IBeginDragHandler.h"
#include "engine/canvas/IDragHandler.h"
#include "engine/canvas/IEndDragHandler.h"
#include "engine/canvas/IPointerClickHandler.h"
#include "engine/canvas/IPointerDownHandler.h"
#include "engine/canvas/IPointerUpHandler.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/engine/canvas/CanvasTestScene.h"
#include "tests/support/UiInput.h"

using namespace engine;
using canvas_test::CanvasTest;
using testing_support::drag;
using testing_support::tap;
using testing_support::tapObject;

namespace {

// Writes down every pointer event it gets, by kind.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // The log is borrowed and may be shared by several recorders, which is how a test sees the
    // order of events across objects. It has to outlive every event sent to the component; with
    // null nothing is written.
    explicit Recorder(std::vector<std::string>* log = nullptr) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { note("down"); }
    void OnPointerUp(PointerEventData&) override { note("up"); }
    void OnPointerClick(PointerEventData&) override { note("click"); }

private:
    // An entry is the object's name, a colon and the kind, for example "panel:down", so one log
    // can tell who heard what.
    void note(const std::string& what) {
        if (log_) log_->push_back(name() + ":" + what);
    }
    std::vector<std::string>* log_;
};

// Follows the finger by the deltas it is given, as a board piece does.
class Draggable : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& e) override {
        // The count lets a test check that each movement of the pointer gives one call, including
        // the movement that starts the drag.
        ++steps;
        auto& t = transform();
        // The delta is added as it comes, so the object ends displaced by the sum of the deltas. A
        // movement left out of them would show up as a wrong final position.
        t.anchoredPosition += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
    int begins = 0, steps = 0, ends = 0;
};

}  // namespace

TEST_F(CanvasTest, TapReachesOnlyTheTopmostTargetUnlessItCannotTakeTaps) {
    // the later sibling draws on top of the earlier one; each case changes the top one so it no longer
    // takes the tap, and the tap must land on the one beneath
    struct Case {
        const char* name;
        // Gets the button on top and the wrapper that holds only that button, so a case can act on
        // the target itself or on something above it without touching the bottom button.
        std::function<void(GameObject* top, GameObject* wrapper)> change;
        bool bottomGetsIt;
    };
    const Case cases[] = {
        {"top as built", [](GameObject*, GameObject*) {}, false},
        {"top inactive", [](GameObject* top, GameObject*) { top->SetActive(false); }, true},
        {"parent inactive", [](GameObject*, GameObject* w) { w->SetActive(false); }, true},
        {"not a raycast target",
         [](GameObject* top, GameObject*) { top->GetComponent<Image>()->raycastTarget = false; }, true},
        {"graphic disabled",
         [](GameObject* top, GameObject*) { top->GetComponent<Image>()->setEnabled(false); }, true},
        {"group lets taps through",
         [](GameObject*, GameObject* w) { w->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
        {"group that ignores its parent blocks again",
         [](GameObject* top, GameObject* w) {
             // The wrapper's group alone would let the tap through, as in the case before. The
             // button's own group cuts that inheritance and goes by its own blocksRaycasts, left
             // at its default, so the top takes the tap again.
             w->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             top->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         false},
        {"disabled group does nothing",
         [](GameObject*, GameObject* w) {
             auto* g = w->AddComponent<CanvasGroup>();
             g->blocksRaycasts = false;
             // The same setting as in the case that lets taps through, but on a disabled
             // component, so it must have no effect.
             g->setEnabled(false);
         },
         false},
        {"invisible but still a target",
         [](GameObject* top, GameObject*) { top->GetComponent<Image>()->color.a = 0; }, false},
        {"under a disabled canvas",
         [](GameObject*, GameObject* w) { w->AddComponent<Canvas>()->setEnabled(false); }, true},
        {"own layer without a raycaster",
         [](GameObject*, GameObject* w) { w->AddComponent<Canvas>()->overrideSorting = true; }, true},
        {"own layer with a raycaster",
         [](GameObject*, GameObject* w) {
             // With sorting overridden, the wrapper's canvas is a layer of its own and is hit only
             // through a raycaster on that same object. The case before leaves the raycaster out
             // and loses the tap.
             w->AddComponent<Canvas>()->overrideSorting = true;
             w->AddComponent<GraphicRaycaster>();
         },
         false},
        {"scaled flat",
         [](GameObject* top, GameObject*) {
             // A zero y scale leaves the button no area to hit, though it is still active and
             // enabled.
             top->transform().localScale = {1, 0, 1};
         },
         true},
        {"moved away",
         [](GameObject* top, GameObject*) {
             // The button then spans 600 to 800 on both axes, so the tap at (200, 200) misses it.
             top->transform().anchoredPosition = {600, 600};
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int bottomClicks = 0, topClicks = 0;
        // The scene is built anew for each case under one holder, so a single destroy removes
        // whatever the change added.
        auto* holder = place("holder", root, 0, 0, 1080, 1920);
        button("bottom", holder, 100, 100, 200, 200, bottomClicks);
        auto* wrapper = place("wrapper", holder, 0, 0, 1080, 1920);
        auto* top = button("top", wrapper, 150, 150, 200, 200, topClicks)->gameObject();
        c.change(top, wrapper);
        // The point lies in both buttons: the bottom one spans 100 to 300 and the top one 150 to
        // 350 on each axis. Exactly one of them may count the click.
        tap(app, {200, 200});
        EXPECT_EQ(bottomClicks, c.bottomGetsIt ? 1 : 0);
        EXPECT_EQ(topClicks, c.bottomGetsIt ? 0 : 1);
        DestroyImmediate(holder);
        // Emptied with the scene, so that no subscription is carried over into the next case,
        // whose counters are new locals.
        subs.clear();
    }
}

TEST_F(CanvasTest, LayersDrawAndTakeTapsBySortOrderBeforeHierarchy) {
    int lowClicks = 0, highClicks = 0, nestedClicks = 0;
    // a second root canvas made later but sorted below the first
    auto* other = GameObject::Create("Other");
    other->AddComponent<Canvas>()->sortingOrder = -1;
    other->AddComponent<GraphicRaycaster>();
    button("high", root, 0, 0, 300, 300, highClicks);
    button("low", other, 0, 0, 300, 300, lowClicks);
    // Both buttons cover this point. By order of creation the other canvas would come out on top,
    // so only its sorting order of -1 can explain the result.
    tap(app, {50, 50});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);

    // a piece lifted onto its own layer draws above later siblings of the main canvas
    auto* cell = place("cell", root, 400, 400, 200, 200);
    auto* piece = button("piece", cell, 0, 0, 200, 200, nestedClicks)->gameObject();
    int coverClicks = 0;
    button("cover", root, 400, 400, 200, 200, coverClicks);
    // First without a layer: the cover has the same rect as the piece and comes later in the
    // hierarchy, so it wins. This shows that the change after it is due to the layer alone.
    tap(app, {500, 500});
    EXPECT_EQ(coverClicks, 1);
    auto* layer = piece->AddComponent<Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = 15;
    // Needed for the piece to be hit at all now that it sorts on its own canvas.
    piece->AddComponent<GraphicRaycaster>();
    tap(app, {500, 500});
    EXPECT_EQ(nestedClicks, 1);
    EXPECT_EQ(coverClicks, 1);

    // The hits come front to back. There are two, the piece and the cover: the cell has no
    // graphic, and the buttons made earlier end at 300.
    auto hits = EventSystem::current()->RaycastAll({500, 500});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.get(), piece);
    EXPECT_EQ(hits[0].sortingOrder, 15);
    // Depth follows drawing order across layers, so the piece is deeper in the count than the
    // cover although it comes earlier in the hierarchy.
    EXPECT_GT(hits[0].depth, hits[1].depth);
}

TEST_F(CanvasTest, EventsBubbleUpToTheFirstObjectThatHandlesThem) {
    std::vector<std::string> log;
    auto* panel = box("panel", root, 0, 0, 600, 600);
    panel->AddComponent<Recorder>(&log);
    auto* label = box("label", panel, 100, 100, 200, 100);  // an image on a child, no handler of its own
    label->AddComponent<Text>();
    tapObject(app, label);
    EXPECT_EQ(log, (std::vector<std::string>{"panel:down", "panel:up", "panel:click"}));

    // a child that handles taps keeps them; the parent hears nothing
    log.clear();
    // The panel keeps its recorder and writes to the same log, so an event that reached both
    // objects would show as an extra entry.
    label->AddComponent<Recorder>(&log);
    tapObject(app, label);
    EXPECT_EQ(log, (std::vector<std::string>{"label:down", "label:up", "label:click"}));

    // a disabled handler does not count: the event goes further up
    log.clear();
    label->GetComponent<Recorder>()->setEnabled(false);
    tapObject(app, label);
    EXPECT_EQ(log, (std::vector<std::string>{"panel:down", "panel:up", "panel:click"}));
}

TEST_F(CanvasTest, ClickNeedsDownAndUpOnTheSameObject) {
    std::vector<std::string> log;
    box("a", root, 0, 0, 200, 200)->AddComponent<Recorder>(&log);
    box("b", root, 300, 0, 200, 200)->AddComponent<Recorder>(&log);

    // down on a, up on b: a hears its release, nobody clicks
    Input::PressPointer({100, 100});
    // The press and the release get a frame each, so they are handled as two separate changes of
    // the pointer.
    app.runFrames(1);
    // Object b spans 300 to 500 across, so the release is over it, yet b logs nothing: the release
    // goes to the object that was pressed.
    Input::ReleasePointer({400, 100});
    app.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up"}));

    // down on a, up on nothing
    log.clear();
    Input::PressPointer({100, 100});
    app.runFrames(1);
    Input::ReleasePointer({900, 1500});
    app.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up"}));

    // a wobble under the drag threshold is still a tap
    log.clear();
    // The finger ends about 6.4 units from where it began and is still over a, so both conditions
    // for a click hold.
    drag(app, {100, 100}, {105, 104}, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up", "a:click"}));

    // a release while the object has gone inactive: no click
    log.clear();
    Input::PressPointer({100, 100});
    app.runFrames(1);
    // Switched off between press and release, the object hears neither the release nor a click.
    GameObject::Find("a")->SetActive(false);
    Input::ReleasePointer({100, 100});
    app.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:down"}));
}

TEST_F(CanvasTest, DragMovesTheDraggableByThePointerAndIsNotATap) {
    int clicks = 0;
    auto* piece = button("piece", root, 100, 100, 100, 100, clicks)->gameObject();
    auto* d = piece->AddComponent<Draggable>();
    // Six steps of (50, 100) add up to (300, 600), which takes the piece from (100, 100) to (400,
    // 700).
    drag(app, {150, 150}, {450, 750}, 6);
    EXPECT_EQ(d->begins, 1);
    EXPECT_EQ(d->ends, 1);
    EXPECT_EQ(d->steps, 6);
    EXPECT_EQ(piece->transform().anchoredPosition, (Vector2{400, 700}));
    EXPECT_EQ(clicks, 0);  // released over the piece, which followed the finger

    // steps smaller than the threshold: the movement before the drag began is not lost
    drag(app, {450, 750}, {474, 750}, 8);
    EXPECT_EQ(d->begins, 2);
    EXPECT_EQ(piece->transform().anchoredPosition, (Vector2{424, 700}));
    EXPECT_EQ(clicks, 0);

    // a plain tap on it still clicks and starts no drag
    tapObject(app, piece);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(d->begins, 2);
}

TEST_F(CanvasTest, DragGoesToTheDragHandlerAboveAndCancelsTheButtonPress) {
    std::vector<std::string> log;
    auto* list = box("list", root, 0, 0, 800, 800);
    auto* d = list->AddComponent<Draggable>();
    auto* item = box("item", list, 100, 100, 200, 200);
    item->AddComponent<Recorder>(&log);
    // The press lands on the item, which handles presses but not drags, so the drag is taken by
    // the nearest object above it that does. Five steps of 60 move the list up by 300, and the
    // item along with it.
    drag(app, {200, 200}, {200, 500}, 5);
    EXPECT_EQ(d->begins, 1);
    EXPECT_EQ(d->ends, 1);
    // the item's press ends when the list takes the drag, and the release clicks nothing
    EXPECT_EQ(log, (std::vector<std::string>{"item:down", "item:up"}));
    EXPECT_EQ(list->transform().anchoredPosition, (Vector2{0, 300}));
}

TEST_F(CanvasTest, ControlsThatCannotBeUsedStillCatchTheTap) {
    int backClicks = 0, frontClicks = 0;
    button("back", root, 0, 0, 400, 400, backClicks);
    auto* front = button("front", root, 0, 0, 200, 200, frontClicks);
    front->interactable = false;
    // The front button covers the point and lies over the back one. Being unusable stops its click
    // but not the hit, so the tap is swallowed instead of falling through.
    tap(app, {100, 100});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);

    front->interactable = true;
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    // The button's own flag is on again here; a group that is not interactable is enough to stop
    // the click.
    group->interactable = false;
    tap(app, {100, 100});
    EXPECT_EQ(frontClicks, 0);

    group->interactable = true;
    tap(app, {100, 100});
    EXPECT_EQ(frontClicks, 1);
    // Still zero after three taps: whether the front button could be used or not, it covered the
    // back one.
    EXPECT_EQ(backClicks, 0);
}

TEST_F(CanvasTest, AFailingOrSelfDestroyingHandlerLeavesTheFrameStanding) {
    int clicks = 0;
    auto* b = button("b", root, 0, 0, 200, 200, clicks);
    // A second subscriber to the same click. The counter must still reach 1, and the exception
    // must end up in the log as an error instead of leaving the frame.
    subs.push_back(b->onClick.Subscribe([] { throw std::runtime_error("boom"); }));
    tap(app, {100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Log::Contains("boom", LogLevel::Error));

    // a click that destroys its own button, and the next tap on the empty place
    subs.clear();
    // The throwing subscriber is gone by now. Once this one has run, b points to a destroyed
    // component and must not be used again, so the check looks the object up by name.
    subs.push_back(b->onClick.Subscribe([b] { DestroyImmediate(b->gameObject()); }));
    tap(app, {100, 100});
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    // There is nothing to compare afterwards; getting through the tap is the check that the
    // destroyed button is no longer reached.
    tap(app, {100, 100});
}

TEST_F(CanvasTest, PressesMoveTheSelectionAndThePointerKnowsWhatIsUnderIt) {
    int clicks = 0;
    auto* b = button("b", root, 0, 0, 200, 200, clicks);
    box("plain", root, 300, 0, 200, 200);
    auto* es = EventSystem::current();

    // A move without a press, then a frame: what lies under the pointer is worked out while the
    // frame runs.
    Input::MovePointer({100, 100});
    app.runFrames(1);
    EXPECT_TRUE(es->IsPointerOverGameObject());
    Input::MovePointer({900, 1500});
    app.runFrames(1);
    EXPECT_FALSE(es->IsPointerOverGameObject());

    tap(app, {100, 100});
    EXPECT_EQ(es->currentSelectedGameObject(), b->gameObject());
    tap(app, {400, 100});  // something that is not a control
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    // Selects the button again, so that the tap on empty space has a selection to clear.
    tap(app, {100, 100});
    tap(app, {900, 1500});  // nothing at all
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}

TEST_F(CanvasTest, RootCanvasCoversTheDesignCanvas) {
    // Both values are wrong on purpose. The frame must put the root back to 1080 by 1920 at the
    // origin.
    root->transform().sizeDelta = {10, 10};
    root->transform().anchoredPosition = {-300, 42};
    app.runFrames(1);
    EXPECT_EQ(root->transform().worldRect(), (Rect{0, 0, 1080, 1920}));
    auto* corner = place("corner", root, 0, 0, 10, 10);
    // With anchors and pivot at the upper right, a zero offset puts the child's upper right corner
    // at (1080, 1920), so its rect starts 10 lower on both axes.
    corner->transform().anchorMin = corner->transform().anchorMax = {1, 1};
    corner->transform().pivot = {1, 1};
    EXPECT_EQ(corner->transform().worldRect(), (Rect{1070, 1910, 10, 10}));
}
