#include "engine/toolkit/GRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/device/Screen.h"
#include "engine/toolkit/GButton.h"
#include "engine/toolkit/GGraph.h"
#include "engine/toolkit/GList.h"
#include "tests/engine/toolkit/ToolkitTestSupport.h"
#include "tests/support/GameFixture.h"

using engine::GButton;
using engine::GComponent;
using engine::GGraph;
using engine::GObject;
using engine::GRoot;
using engine::Vector2;
using toolkit_test::tap;

namespace {

class GRootTest : public ::testing::Test {
protected:
    // A layer on the root with a window of 1080 by 1920 holding two overlapping buttons: "low" at
    // (100, 100) 300 by 200, "high" above it at (200, 150) 300 by 200.
    void SetUp() override {
        GRoot& root = GRoot::inst();
        root.SetContentScaleFactor(1080, 1920);
        layer = GObject::Create<GComponent>();
        layer->name = "Sprite";
        root.AddChild(layer);
        window = GObject::Create<GComponent>();
        window->SetSize(1080, 1920);
        layer->AddChild(window);
        low = button("low", 100, 100);
        high = button("high", 200, 150);
    }
    GButton* button(const char* name, float x, float y) {
        auto* b = GObject::Create<GButton>();
        b->name = name;
        b->SetXY(x, y);
        b->SetSize(300, 200);
        b->onClick.Add([this, n = std::string(name)] { clicks.push_back(n); });
        window->AddChild(b);
        return b;
    }

    engine::App app{testing_support::quietOptions()};
    GComponent* layer = nullptr;
    GComponent* window = nullptr;
    GButton* low = nullptr;
    GButton* high = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(GRootTest, ATapClicksTheTopmostButtonOnlyAndBubblesToItsParents) {
    int windowClicks = 0;
    engine::GObject* initiator = nullptr;
    window->onClick.Add([&](engine::EventContext& c) {
        ++windowClicks;
        initiator = c.initiator;
        EXPECT_EQ(c.sender, window);
    });
    tap(app, {250, 200});  // where both buttons are
    EXPECT_EQ(clicks, std::vector<std::string>{"high"});
    EXPECT_EQ(windowClicks, 1);
    EXPECT_EQ(initiator, high);

    tap(app, {150, 120});  // only the low one
    tap(app, {700, 900});  // neither: the window is not opaque, so nothing takes it
    EXPECT_EQ(clicks, (std::vector<std::string>{"high", "low"}));
    EXPECT_EQ(windowClicks, 2);
    EXPECT_EQ(GRoot::inst().ObjectAt({700, 900}), nullptr);
}

TEST_F(GRootTest, HiddenUntouchableAndPageHiddenObjectsAreSkippedWithTheirChildren) {
    high->setVisible(false);
    tap(app, {250, 200});
    high->setVisible(true);
    high->setTouchable(false);
    tap(app, {250, 200});
    high->setTouchable(true);
    // A hidden or untouchable parent hides its children from taps too.
    window->setTouchable(false);
    tap(app, {250, 200});
    window->setTouchable(true);
    auto* page = window->AddController("c1", {"a", "b"});
    high->SetGearDisplay(window->sharedController("c1"), {1});
    tap(app, {250, 200});
    page->setSelectedIndex(1);
    tap(app, {250, 200});
    EXPECT_EQ(clicks, (std::vector<std::string>{"low", "low", "low", "high"}));
}

TEST_F(GRootTest, TheLaterLayerAndTheHigherSortingOrderAreOnTop) {
    auto* top = GObject::Create<GComponent>();
    GRoot::inst().AddChild(top);
    auto* cover = GObject::Create<GGraph>();
    cover->SetSize(1080, 1920);
    int covered = 0;
    cover->onClick.Add([&] { ++covered; });
    top->AddChild(cover);
    tap(app, {250, 200});
    EXPECT_EQ(covered, 1);
    EXPECT_TRUE(clicks.empty());
    top->setVisible(false);

    low->setSortingOrder(5);  // now drawn above "high" though added before it
    EXPECT_EQ(window->GetChildAt(1), low);
    tap(app, {250, 200});
    EXPECT_EQ(clicks, std::vector<std::string>{"low"});
    // A new child of order 0 still goes below the ordered one.
    auto* plain = GObject::Create<GGraph>();
    window->AddChild(plain);
    EXPECT_EQ(window->GetChildIndex(plain), 1);
    EXPECT_EQ(window->GetChildAt(2), low);
}

TEST_F(GRootTest, AReleaseFarFromThePressOrOnAnotherObjectIsNoClick) {
    int began = 0, ended = 0;
    high->onTouchBegin.Add([&] { ++began; });
    high->onTouchEnd.Add([&] { ++ended; });
    toolkit_test::drag(app, {250, 200}, {250 + GRoot::kClickDragSensitivity + 1, 200});
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
    // Down where only "high" is, up a few pixels off where only "low" is: the click goes to the
    // deepest object both were in, the window, and neither button clicks.
    int windowClicks = 0;
    window->onClick.Add([&] { ++windowClicks; });
    toolkit_test::drag(app, {210, 310}, {190, 290});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(windowClicks, 1);
}

TEST_F(GRootTest, AListenerThatStopsPropagationKeepsTheClickFromTheParents) {
    int windowClicks = 0;
    window->onClick.Add([&] { ++windowClicks; });
    high->onClick.Add([](engine::EventContext& c) { c.StopPropagation(); });
    tap(app, {250, 200});
    EXPECT_EQ(windowClicks, 0);
    EXPECT_EQ(clicks, std::vector<std::string>{"high"});
}

TEST_F(GRootTest, AWindowClosedByItsOwnButtonIsDisposedSafely) {
    engine::Ref<GComponent> held = window;
    high->onClick.Add([this] { window->Dispose(); });
    int layerClicks = 0;
    layer->onClick.Add([&] { ++layerClicks; });
    tap(app, {250, 200});
    EXPECT_FALSE(held);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(layerClicks, 1);  // the click still bubbles on through the parents that remain
    app.runFrames(2);
    tap(app, {250, 200});
    EXPECT_EQ(clicks, std::vector<std::string>{"high"});
}

TEST_F(GRootTest, ACheckButtonTogglesBeforeItsListenersAndAListHearsOfItsCells) {
    high->mode = GButton::Mode::Check;
    bool seen = false;
    high->onClick.Add([&] { seen = high->selected(); });
    tap(app, {250, 200});
    EXPECT_TRUE(seen);
    tap(app, {250, 200});
    EXPECT_FALSE(high->selected());

    auto* list = GObject::Create<engine::GList>();
    list->SetXY(600, 1000);
    list->SetSize(300, 600);
    window->AddChild(list);
    for (int i = 0; i < 3; ++i) {
        auto* cell = GObject::Create<GButton>();
        cell->SetSize(300, 100);
        cell->name = "cell" + std::to_string(i);
        list->AddChild(cell);
    }
    std::vector<std::string> items;
    list->onClickItem.Add(
        [&](engine::EventContext& c) { items.push_back(std::any_cast<GObject*>(c.data)->name); });
    tap(app, {700, 1150});  // the second cell, laid out at y 100 in the list
    EXPECT_EQ(items, std::vector<std::string>{"cell1"});
}

TEST_F(GRootTest, PointsGoToTheStageAndBackThroughScaleRotationPivotAndTheContentScale) {
    engine::Screen::SetResolution(540, 960);  // half the design: the root scales by 0.5
    app.runFrames(1);
    EXPECT_FLOAT_EQ(GRoot::contentScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(GRoot::inst().width(), 1080);
    EXPECT_FLOAT_EQ(GRoot::inst().height(), 1920);

    auto* inner = GObject::Create<GComponent>();
    inner->SetXY(40, 60);
    inner->SetSize(200, 100);
    inner->SetPivot(0.5f, 0.5f);
    inner->SetScale(2, 3);
    inner->setRotation(30);
    high->AddChild(inner);
    for (Vector2 p : {Vector2{0, 0}, Vector2{13, 77}, Vector2{200, 100}}) {
        Vector2 global = inner->LocalToGlobal(p);
        Vector2 back = inner->GlobalToLocal(global);
        EXPECT_NEAR(back.x, p.x, 1e-3) << p.x;
        EXPECT_NEAR(back.y, p.y, 1e-3) << p.y;
    }
    // Without rotation the numbers are plain: the pivot stays put under scale.
    inner->setRotation(0);
    Vector2 centre = inner->LocalToGlobal({100, 50});
    EXPECT_NEAR(centre.x, (200 + 40 + 100) * 0.5f, 1e-3);
    EXPECT_NEAR(centre.y, (150 + 60 + 50) * 0.5f, 1e-3);
    Vector2 corner = inner->TransformPoint({0, 0}, window);
    EXPECT_NEAR(corner.x, 200 + 40 + 100 - 2 * 100, 1e-3);
    EXPECT_NEAR(corner.y, 150 + 60 + 50 - 3 * 50, 1e-3);

    // A tap reaches the scaled root: input at screen pixels (origin bottom-left) of the smaller screen.
    engine::Input::PressPointer({125, 960 - 100});
    engine::Input::ReleasePointer({125, 960 - 100});
    app.runFrames(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"high"});
}

TEST_F(GRootTest, AWindowSizedToTheRootFollowsItThroughASizeRelation) {
    auto* view = GObject::Create<GComponent>();
    view->MakeFullScreen();
    view->AddRelation(&GRoot::inst(), engine::RelationType::Size);
    layer->AddChild(view);
    EXPECT_EQ(view->size(), (Vector2{1080, 1920}));
    engine::Screen::SetResolution(1080, 2340);  // a taller phone: the width is matched
    app.runFrames(1);
    EXPECT_EQ(view->size(), (Vector2{1080, 2340}));
    view->RemoveRelation(&GRoot::inst(), engine::RelationType::Size);
    engine::Screen::SetResolution(1080, 1920);
    app.runFrames(1);
    EXPECT_EQ(view->size(), (Vector2{1080, 2340}));
}

}  // namespace
