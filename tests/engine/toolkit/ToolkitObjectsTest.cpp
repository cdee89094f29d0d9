#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/GButton.h"
#include "engine/toolkit/GList.h"
#include "engine/toolkit/GProgressBar.h"
#include "engine/toolkit/GRoot.h"
#include "engine/toolkit/GTextField.h"
#include "engine/toolkit/Timers.h"
#include "engine/toolkit/UIPackage.h"
#include "tests/support/GameFixture.h"

using engine::GComponent;
using engine::GObject;
using engine::Ref;
using engine::Vector2;

namespace {

// Cell and Big differ in height (40 and 90) so that the flow layout has an uneven line to place.
// In Toast the fade takes the first half second and the move the second half, so each can be seen
// alone; the visible track acts on the toast itself and hides it at the end.
const char* kPkg = R"({
  "name": "Objs", "id": "o01",
  "items": [
    {"id": "cell", "name": "Cell", "type": "component", "width": 100, "height": 40,
     "children": [{"name": "num", "type": "text", "width": 100, "height": 40}]},
    {"id": "big", "name": "Big", "type": "component", "width": 100, "height": 90},
    {"id": "toast", "name": "Toast", "type": "component", "width": 600, "height": 200,
     "children": [{"name": "txt", "type": "text", "x": 0, "y": 100, "alpha": 0}],
     "transitions": [{"name": "t0", "duration": 1.0, "tracks": [
       {"target": "txt", "prop": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
       {"target": "txt", "prop": "y", "keys": [{"time": 0.5, "value": 100}, {"time": 1.0, "value": 0}]},
       {"target": "", "prop": "visible", "keys": [{"time": 0, "value": 1}, {"time": 1.0, "value": 0}]}]}]},
    {"id": "bar", "name": "Bar", "type": "component", "extension": "progressbar", "width": 300, "height": 20,
     "children": [{"name": "bar", "type": "graph", "width": 300, "height": 20}, {"name": "title",
      "type": "text"}]}
  ]})";

class ToolkitObjectsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the test body be skipped, so no test runs without its
    // package. The app member is constructed before this is called.
    void SetUp() override { ASSERT_NE(engine::UIPackage::AddPackage(kPkg, "Objs", nullptr), nullptr); }
    engine::App app{testing_support::quietOptions()};
};

TEST_F(ToolkitObjectsTest, AListsRendererFillsNumItemsCellsAndTheCellsAreReused) {
    auto* list = GObject::Create<engine::GList>();
    list->defaultItem = "ui://Objs/Cell";
    list->lineGap = 5;
    std::vector<int> rendered;
    // Leaves its mark in three places: the order of calls in rendered, the text of the cell and
    // the cell's data. Index 3, for example, gives the text "30".
    list->itemRenderer = [&](int index, GObject* cell) {
        rendered.push_back(index);
        cell->asCom()->GetChild("num")->setText(std::to_string(index * 10));
        cell->data = index;
    };
    list->setNumItems(4);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(list->numItems(), 4);
    EXPECT_EQ(list->GetChildAt(3)->asCom()->GetChild("num")->text(), "30");
    EXPECT_EQ(std::any_cast<int>(list->GetChildAt(2)->data), 2);
    EXPECT_EQ(list->GetChildAt(2)->xy(), (Vector2{0, 90}));  // a column: 40 high, 5 between

    GObject* second = list->GetChildAt(1);
    rendered.clear();
    // Shrinking renders the remaining cells again but keeps the same objects, as the comparison
    // with second shows.
    list->setNumItems(2);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1}));
    EXPECT_EQ(list->GetChildAt(1), second);
    GObject* third = list->AddItemFromPool();  // from the pool, not newly made
    EXPECT_FALSE(third->isDisposed());
    EXPECT_EQ(list->numItems(), 3);

    // Cells of several sizes in a flow of two a line.
    list->RemoveChildrenToPool();
    list->layout = engine::GList::LayoutType::FlowHorizontal;
    list->columnCount = 2;
    list->columnGap = 10;
    list->AddItemFromPool();
    list->AddItemFromPool("ui://Objs/Big");
    list->AddItemFromPool();
    EXPECT_EQ(list->GetChildAt(1)->xy(), (Vector2{110, 0}));
    EXPECT_EQ(list->GetChildAt(2)->xy(), (Vector2{0, 95}));  // below the taller cell of the line

    // A renderer that fails is logged and the list goes on.
    list->itemRenderer = [](int index, GObject*) {
        if (index == 0) throw std::runtime_error("bad cell");
    };
    rendered.clear();
    // The renderer throws for index 0 only, yet both cells must be there afterwards.
    list->setNumItems(2);
    EXPECT_TRUE(engine::Log::Contains("the renderer of list", engine::LogLevel::Error));
    EXPECT_EQ(list->numItems(), 2);
}

TEST_F(ToolkitObjectsTest, ATransitionAnimatesItsTracksAndCompletesOnce) {
    GComponent* toast = engine::UIPackage::CreateObject("Objs", "Toast")->asCom();
    engine::Transition* t0 = toast->GetTransition("t0");
    ASSERT_NE(t0, nullptr);
    GObject* txt = toast->GetChild("txt");
    int done = 0;
    t0->Play([&] { ++done; });
    EXPECT_TRUE(t0->playing());
    EXPECT_FLOAT_EQ(txt->alpha(), 0);
    app.runFrames(15);  // a quarter second: halfway up the fade, the move not begun
    EXPECT_NEAR(txt->alpha(), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(txt->y(), 100);
    app.runFrames(30);  // three quarters: faded in, halfway moved
    EXPECT_FLOAT_EQ(txt->alpha(), 1);
    EXPECT_NEAR(txt->y(), 50, 1e-3);
    EXPECT_TRUE(toast->visible());
    // 15 + 30 + 14 makes 59 frames, one short of the full second, so the callback must still be
    // waiting.
    app.runFrames(14);
    EXPECT_EQ(done, 0);
    app.runFrames(1);  // the sixtieth frame after Play
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t0->playing());
    EXPECT_FLOAT_EQ(txt->y(), 0);
    EXPECT_FALSE(toast->visible());
    app.runFrames(60);
    EXPECT_EQ(done, 1);

    // Stopped: no callback unless asked; a disposed owner ends it quietly.
    t0->Play([&] { ++done; });
    t0->Stop();
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(txt->y(), 0);  // shown at its end
    t0->Play([&] { ++done; });
    t0->Stop(false, true);
    EXPECT_EQ(done, 2);
    t0->Play([&] { ++done; });
    app.runFrames(10);
    toast->Dispose();
    // Two seconds, well past the one-second length, so a callback that survived the disposal would
    // have been counted.
    app.runFrames(120);
    EXPECT_EQ(done, 2);
}

TEST_F(ToolkitObjectsTest, DisposeIsIdempotentAndEndsTheTreeItsTimersAndTweens) {
    GComponent* layer = GObject::Create<GComponent>();
    engine::GRoot::inst().AddChild(layer);
    GComponent* window = engine::UIPackage::CreateObject("Objs", "Toast")->asCom();
    layer->AddChild(window);
    // A Ref tests false once its object is disposed, even while it still holds it, which is how
    // the checks below notice the disposal.
    Ref<GComponent> held = window;
    Ref<GObject> txt = window->GetChild("txt");
    int fired = 0;
    engine::Timers::inst().doOnce(
        0.5f, [&] { ++fired; }, window);
    auto move = window->TweenMove({500, 500}, 1.0f);
    int moved = 0;
    move.OnComplete([&] { ++moved; });
    // After 10 frames both are still pending: the timer is due at frame 30 and the tween ends at
    // frame 60. Disposing now must cancel them.
    app.runFrames(10);

    window->Dispose();
    EXPECT_FALSE(held);
    EXPECT_FALSE(txt);  // its children went with it
    EXPECT_EQ(layer->numChildren(), 0);
    held = nullptr;
    // Goes through the raw pointer after the Ref was dropped, so it has to stay ahead of the next
    // frame step.
    window->Dispose();  // the same frame: nothing more
    app.advance(2.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(moved, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(layer->AddChild(nullptr), nullptr);
    engine::GRoot::inst().Dispose();  // the root stays
    EXPECT_TRUE(layer->onStage());
}

TEST_F(ToolkitObjectsTest, ControllersRaiseOnChangedOnlyForARealChange) {
    GComponent* com = GObject::Create<GComponent>();
    engine::Controller* c = com->AddController("state", {"off", "on", "gone"});
    std::vector<int> seen;
    // The listener reads the index from the controller itself, so this also shows that the new
    // page is already set when the event is raised.
    c->onChanged.Add([&](engine::EventContext& e) {
        seen.push_back(std::any_cast<engine::Controller*>(e.data)->selectedIndex());
    });
    c->setSelectedIndex(2);
    c->setSelectedIndex(2);
    c->setSelectedPage("on");
    c->setSelectedIndex(3);  // no such page
    c->setSelectedPage("nope");
    // Index 2 raises once, its repeat does not, and "on" raises with index 1. The two unknown
    // pages change nothing, so previousIndex is still 2.
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
    EXPECT_EQ(c->previousIndex(), 2);
    EXPECT_TRUE(engine::Log::Contains("controller state has no page 3", engine::LogLevel::Warning));
    engine::Controller* empty = com->AddController("none", {});
    EXPECT_EQ(empty->selectedIndex(), -1);
    EXPECT_EQ(empty->selectedPage(), "");
}

TEST_F(ToolkitObjectsTest, AProgressBarShowsItsShareAndTweensToAValue) {
    auto* bar = engine::UIPackage::CreateObject("Objs", "Bar")->asProgress();
    ASSERT_NE(bar, nullptr);
    bar->setValue(37);
    // A value of 37 out of 100 gives 0.37 of the 300 wide graph, which is 111.
    EXPECT_FLOAT_EQ(bar->GetChild("bar")->width(), 111);
    EXPECT_EQ(bar->GetChild("title")->text(), "37%");
    bar->setValue(250);  // beyond max: a full bar
    EXPECT_FLOAT_EQ(bar->GetChild("bar")->width(), 300);
    bar->setValue(0);
    bool ended = false;
    bar->TweenValue(100, 2.0f).OnComplete([&] { ended = true; });
    app.advance(1.0);
    // Halfway through, only the bounds are checked, so the test does not depend on the easing of
    // the tween.
    EXPECT_GT(bar->value(), 0);
    EXPECT_LT(bar->value(), 100);
    EXPECT_FALSE(ended);
    // The extra 0.05 adds three frames beyond the two seconds, so the end does not hang on the
    // exact last frame.
    app.advance(1.05);
    EXPECT_TRUE(ended);
    EXPECT_DOUBLE_EQ(bar->value(), 100);
    EXPECT_EQ(bar->GetChild("title")->text(), "100%");
}

}  // namespace
