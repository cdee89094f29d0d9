/*
 * These tests drag, release and tap a vertical list and check where its content ends up and which
 * items hear the pointer. The fixture builds the list so that the content's anchored y is the
 * distance scrolled, from 0 at the top to 900 at the end, and the assertions rest on that number.
 * Tests that need exact distances switch inertia off, since otherwise the content glides on after
 * the release.
 */
#include <gtest/gtest.h>

#include "engine/canvas/IDragHandler.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/input/Input.h"
#include "tests/engine/canvas/CanvasTestScene.h"
#include "tests/support/UiInput.h"

using namespace engine;
using testing_support::drag;
using testing_support::tap;

namespace {

// A list 600 high showing the top of content 1500 high, with a button every 100 units.
class ScrollRectTest : public canvas_test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // In world units the viewport spans 100 to 500 across and 100 to 700 up. The pointer
        // positions in the tests are chosen from these numbers.
        view = box("Scroll View", root, 100, 100, 400, 600);
        view->AddComponent<Mask>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        content = place("Content", view, 0, 0, 0, 1500);
        auto& t = content->transform();
        // Stretched across the view and hung from its top edge: a width delta of 0 means the full
        // 400, and with the pivot at the top an offset of 0 shows the first row.
        t.anchorMin = {0, 1};
        t.anchorMax = {1, 1};
        t.pivot = {0.5f, 1};
        scroll->content = content;
        for (int i = 0; i < 15; ++i) {
            // The counters are members because clicks are counted long after this method has
            // returned.
            auto* b = button("item" + std::to_string(i), content, 0, 1400 - 100.0f * i, 400, 90, clicks[i]);
            // Anchored to the content's lower left corner, so y counts from its bottom: item 0
            // spans 1400 to 1490 of 1500, and each next item lies 100 lower.
            b->transform().anchorMin = b->transform().anchorMax = {0, 0};
        }
    }
    float contentY() const { return content->transform().anchoredPosition.y; }

    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    int clicks[15] = {};
};

class Grabbable : public Behaviour, public IDragHandler {
public:
    // Handling drag steps alone, without begin or end, is enough for an object to be given the
    // drag.
    void OnDrag(PointerEventData&) override { ++steps; }
    int steps = 0;
};

}  // namespace

TEST_F(ScrollRectTest, DragMovesTheContentWithTheFingerInsideItsBounds) {
    scroll->inertia = false;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    drag(app, {300, 300}, {300, 500}, 5);
    EXPECT_FLOAT_EQ(contentY(), 200);
    // The position is 1 at the top and 0 at the end, measured over the 900 units that do not fit:
    // 1500 of content less 600 of view.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1 - 200.0f / 900);
    for (int c : clicks) EXPECT_EQ(c, 0);  // the buttons under the finger gave the press up

    // Each of the two drags is 540 long. From 200 the first reaches 740, and the second would
    // reach 1280 but is held at 900.
    drag(app, {300, 150}, {300, 690}, 5);  // past the end: it stops at the last row
    drag(app, {300, 150}, {300, 690}, 5);
    EXPECT_FLOAT_EQ(contentY(), 900);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

    // sideways is switched off
    drag(app, {150, 300}, {450, 300}, 5);
    EXPECT_FLOAT_EQ(content->transform().anchoredPosition.x, 0);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesOnSlowingDownAndStaysInBounds) {
    drag(app, {300, 200}, {300, 400}, 4);  // 50 a frame
    float afterRelease = contentY();
    EXPECT_GT(scroll->velocity.y, 0);
    app.runFrames(1);
    // The glide is measured frame by frame: the content must still move after the release, and by
    // less in the second frame than in the first.
    float step1 = contentY() - afterRelease;
    app.runFrames(1);
    float step2 = contentY() - afterRelease - step1;
    EXPECT_GT(step1, 0);
    EXPECT_LT(step2, step1);
    app.advance(10);
    EXPECT_EQ(scroll->velocity, (Vector2{0, 0}));
    EXPECT_LE(contentY(), 900);

    // a new press stops the glide at once
    drag(app, {300, 200}, {300, 600}, 2);
    Input::PressPointer({300, 300});
    app.runFrames(1);
    float held = contentY();
    // The pointer stays down without moving, so any change over these frames would be left over
    // from the glide.
    app.runFrames(3);
    EXPECT_FLOAT_EQ(contentY(), held);
    Input::ReleasePointer({300, 300});
    app.runFrames(1);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterAPull) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    // At the top already, so pulling down by 400 can only go past the bound, which shows as a
    // negative offset.
    drag(app, {300, 600}, {300, 200}, 4);  // pulls the top down past its bound
    EXPECT_LT(contentY(), 0);
    EXPECT_GT(contentY(), -400);  // it gives less than the finger moved
    app.advance(1);
    EXPECT_NEAR(contentY(), 0, 0.5f);
}

TEST_F(ScrollRectTest, NormalizedPositionPlacesTheContent) {
    // Half of the 900 hidden units is 450.
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(contentY(), 450);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(contentY(), 900);
    // content shorter than the view stays where its pivot holds it
    content->transform().sizeDelta.y = 300;
    content->transform().anchoredPosition.y = 0;
    scroll->inertia = false;
    // With 300 of content in a view of 600 there is nothing to scroll, so a drag of 200 must leave
    // the offset at 0.
    drag(app, {300, 300}, {300, 500}, 4);
    EXPECT_FLOAT_EQ(contentY(), 0);
}

TEST_F(ScrollRectTest, TapsReachItemsOnlyInsideTheViewport) {
    tap(app, {300, 650});  // the first row
    EXPECT_EQ(clicks[0], 1);
    // item 7 lies below the viewport until the list scrolls
    Vector2 item7 = testing_support::centreOf(*GameObject::Find("item7"));
    ASSERT_LT(item7.y, 100);
    tap(app, item7);
    EXPECT_EQ(clicks[7], 0);
    scroll->setVerticalNormalizedPosition(0.5f);
    tap(app, testing_support::centreOf(*GameObject::Find("item7")));
    EXPECT_EQ(clicks[7], 1);
}

TEST_F(ScrollRectTest, AnItemThatTakesDragsKeepsThemFromTheList) {
    scroll->inertia = false;
    auto* g = GameObject::Find("item1")->AddComponent<Grabbable>();
    // Starts on item 1, which spans 500 to 590. Had the list taken this drag, the content would
    // have moved by 100.
    drag(app, {300, 550}, {300, 650}, 4);
    EXPECT_EQ(g->steps, 4);
    EXPECT_FLOAT_EQ(contentY(), 0);
}
