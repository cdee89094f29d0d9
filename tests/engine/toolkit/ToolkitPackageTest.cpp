/*
 * Builds a whole window from one JSON package description and checks the resulting object tree
 * property by property. The description is registered with AddPackage first, because CreateObject
 * finds its looks by package and item name; the window it returns is then walked through GetChild
 * and the as... casts. Much of the test is about defaults and fallbacks: sizes taken from the
 * item, bare names resolved within the package, and entries that cannot be honoured. Those leave a
 * log line and a plain or empty object instead of failing the window. The checks run in order on
 * the same window, so the page switch halfway through holds for what follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/toolkit/GButton.h"
#include "engine/toolkit/GGraph.h"
#include "engine/toolkit/GImage.h"
#include "engine/toolkit/GList.h"
#include "engine/toolkit/GLoader.h"
#include "engine/toolkit/GProgressBar.h"
#include "engine/toolkit/GRoot.h"
#include "engine/toolkit/GTextField.h"
#include "engine/toolkit/UIPackage.h"
#include "tests/support/GameFixture.h"

using engine::GComponent;
using engine::GObject;
using engine::UIPackage;
using engine::Vector2;

namespace {

// The entries depend on one another: "Win" refers to the other items either by id ("look", "bar",
// "loop") or by name ("icon", "Cell"), so renaming one breaks its children. "loop" has itself as a
// child on purpose, "nothing" names no item, and "slider", "red" and "glow" are values the reader
// does not know. The expected log texts below quote these words.
const char* kPkg = R"({
  "name": "Test", "id": "t01",
  "items": [
    {"id": "img", "name": "icon", "type": "image", "width": 64, "height": 32},
    {"id": "look", "name": "Btn", "type": "component", "extension": "button", "width": 200, "height": 80,
     "controllers": [{"name": "button", "pages": ["up", "down"]}],
     "children": [{"name": "title", "type": "text"}, {"name": "icon", "type": "loader", "width": 40,
      "height": 40}]},
    {"id": "bar", "name": "Bar", "type": "component", "width": 400, "height": 40,
     "children": [{"name": "bar", "type": "graph", "width": 400, "height": 40}, {"name": "title",
      "type": "text"}]},
    {"id": "cell", "name": "Cell", "type": "component", "width": 100, "height": 50,
     "controllers": [{"name": "state", "pages": ["a", "b", "c"]}],
     "children": [{"name": "num", "type": "text"}]},
    {"id": "loop", "name": "Loop", "type": "component", "children": [{"name": "me", "type": "component",
     "src": "loop"}]},
    {"id": "win", "name": "Win", "type": "component", "width": 1080, "height": 1920, "opaque": false,
     "controllers": [{"name": "page", "pages": ["main", "more"], "selected": 1}],
     "transitions": [{"name": "t0", "duration": 1,
       "tracks": [{"target": "txt", "prop": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.5,
        "value": 1}]},
                  {"target": "txt", "prop": "glow", "keys": [{"time": 0, "value": 1}]}]}],
     "children": [
       {"name": "bg", "type": "graph", "width": 1080, "height": 1920, "color": "#10203040",
        "touchable": false},
       {"name": "pic", "type": "image", "src": "icon", "x": 5, "y": 6},
       {"name": "txt", "type": "text", "x": 10, "y": 20, "width": 300, "height": 60, "text": "hi",
        "color": "#ff0000", "fontSize": 40, "align": "center", "alpha": 0.5, "scale": 2, "pivot": [0.5, 0.5],
        "gear": {"controller": "page", "pages": [0]}},
       {"name": "ok", "type": "button", "src": "look", "x": 100, "y": 1500, "text": "OK",
        "icon": "ui://Test/icon",
        "mode": "check", "selected": true},
       {"name": "cellA", "type": "component", "src": "Cell", "pages": {"state": 2}},
       {"name": "bar", "type": "progressbar", "src": "bar", "value": 25, "titleType": "valueAndMax"},
       {"name": "list", "type": "list", "defaultItem": "Cell", "layout": "row", "columnGap": 10,
        "width": 500},
       {"name": "pic2", "type": "loader", "url": "ui://Test/icon", "width": 128, "height": 128,
        "fill": "scale",
        "align": "center", "valign": "middle"},
       {"name": "odd", "type": "slider", "color": "red"},
       {"name": "ghost", "type": "image", "src": "nothing"},
       {"name": "deep", "type": "component", "src": "loop"}
     ]}
  ]})";

class ToolkitPackageTest : public ::testing::Test {
protected:
    // Being a fixture member, the app exists before the test body registers the package and is
    // still there when the log is read.
    engine::App app{testing_support::quietOptions()};
};

TEST_F(ToolkitPackageTest, CreateObjectBuildsTheTreeWithNamesSizesControllersAndLooks) {
    // No load callback is given, so the tree has to be built from the description alone, without
    // any texture arriving.
    ASSERT_NE(UIPackage::AddPackage(kPkg, "Test", nullptr), nullptr);
    GObject* made = UIPackage::CreateObject("Test", "Win");
    ASSERT_NE(made, nullptr);
    GComponent* win = made->asCom();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->name, "Win");
    EXPECT_EQ(win->resourceURL, "ui://Test/Win");
    EXPECT_EQ(win->size(), (Vector2{1080, 1920}));
    EXPECT_FALSE(win->opaque);
    EXPECT_EQ(win->parent(), nullptr);
    // Children keep the order of the description, and the last three entries hold their places
    // although something in each of them cannot be honoured.
    std::vector<std::string> names;
    for (GObject* c : win->children()) names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"bg", "pic", "txt", "ok", "cellA", "bar", "list", "pic2",
                                               "odd", "ghost", "deep"}));

    ASSERT_NE(win->GetController("page"), nullptr);
    // Page indices count from zero, so "selected": 1 means "more" and not "main".
    EXPECT_EQ(win->GetController("page")->selectedIndex(), 1);
    EXPECT_EQ(win->GetController("page")->selectedPage(), "more");

    auto* bg = win->GetChild("bg")->asGraph();
    ASSERT_NE(bg, nullptr);
    // The eight digits are read as red, green, blue, alpha: #10203040 gives green 0x20 and alpha
    // 0x40.
    EXPECT_FLOAT_EQ(bg->color.g, 0x20 / 255.0f);
    EXPECT_FLOAT_EQ(bg->color.a, 0x40 / 255.0f);
    EXPECT_FALSE(bg->touchable());
    auto* pic = win->GetChild("pic")->asImage();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->size(), (Vector2{64, 32}));  // the image's own size when the child gives none
    EXPECT_EQ(pic->packageItem()->name, "icon");

    auto* txt = win->GetChild("txt")->asTextField();
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->text(), "hi");
    EXPECT_EQ(txt->fontSize, 40);
    EXPECT_EQ(txt->align, engine::GTextField::AlignType::Center);
    // Six digits carry no alpha, so the colour is opaque; the text's own "alpha" of 0.5 is kept
    // apart from it and checked below.
    EXPECT_EQ(txt->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(txt->xy(), (Vector2{10, 20}));
    EXPECT_EQ(txt->size(), (Vector2{300, 60}));
    EXPECT_FLOAT_EQ(txt->alpha(), 0.5f);
    // A single number for "scale" is applied to both axes.
    EXPECT_EQ(txt->scale(), (Vector2{2, 2}));
    EXPECT_FALSE(txt->displayed());  // its gear shows it on page 0 only
    // The gear reacts inside this call: no frame is run before the text is seen to be displayed.
    win->GetController("page")->setSelectedIndex(0);
    EXPECT_TRUE(txt->displayed());

    auto* ok = win->GetChild("ok")->asButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->size(), (Vector2{200, 80}));  // the look's size
    EXPECT_EQ(ok->title(), "OK");
    // The button hands its title and icon on to the children named "title" and "icon" in its look,
    // so a look without those names would have nowhere to show them.
    EXPECT_EQ(ok->GetChild("title")->text(), "OK");
    EXPECT_EQ(ok->GetChild("icon")->asLoader()->url(), "ui://Test/icon");
    EXPECT_EQ(ok->mode, engine::GButton::Mode::Check);
    EXPECT_TRUE(ok->selected());
    // A check button described as selected already stands on the "down" page when it is created,
    // with no click or frame needed.
    EXPECT_EQ(ok->GetController("button")->selectedPage(), "down");

    // The "pages" entry of a child sets controllers inside the component it creates; index 2 is
    // "c", where the description of Cell selects no page.
    EXPECT_EQ(win->GetChild("cellA")->asCom()->GetController("state")->selectedIndex(), 2);
    auto* bar = win->GetChild("bar")->asProgress();
    ASSERT_NE(bar, nullptr);
    // The child named "bar" is scaled from its full width: 25 of 100 on 400 gives 100. The maximum
    // of 100 is not in the description and shows in the title as well.
    EXPECT_FLOAT_EQ(bar->GetChild("bar")->width(), 100);
    EXPECT_EQ(bar->GetChild("title")->text(), "25/100");

    auto* list = win->GetChild("list")->asList();
    ASSERT_NE(list, nullptr);
    // A bare item name is completed to a full URL with the package the list was described in.
    EXPECT_EQ(list->defaultItem, "ui://Test/Cell");
    EXPECT_EQ(list->layout, engine::GList::LayoutType::SingleRow);

    auto* pic2 = win->GetChild("pic2")->asLoader();
    ASSERT_NE(pic2, nullptr);
    EXPECT_EQ(pic2->contentSize(), (Vector2{64, 32}));
    // The 64 by 32 image is enlarged by the smaller of 128/64 = 2 and 128/32 = 4, giving 128 by
    // 64; the 64 left in height is halved, so it starts at y 32.
    EXPECT_EQ(pic2->contentRect(), (engine::Rect{0, 32, 128, 64}));  // fitted, centred

    // What does not serve is made plain, with a word in the log; a look containing itself ends.
    EXPECT_NE(win->GetChild("odd")->asCom(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("of the kind \"slider\", made as a plain component",
                                      engine::LogLevel::Warning));
    EXPECT_TRUE(engine::Log::Contains("the colour \"red\" does not read", engine::LogLevel::Warning));
    // A missing source still gives an image object, so callers that look up "ghost" by name find
    // it, only without a package item.
    EXPECT_EQ(win->GetChild("ghost")->asImage()->packageItem(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("shows Test/nothing, which is not there", engine::LogLevel::Warning));
    // The nesting limit ends the chain of "loop" inside "loop" with an error, while the window
    // around it is still returned.
    EXPECT_TRUE(engine::Log::Contains("nests its looks too deep", engine::LogLevel::Error));
    ASSERT_NE(win->GetTransition("t0"), nullptr);
    // The length is the stated duration of 1, although the last key sits at 0.5.
    EXPECT_FLOAT_EQ(win->GetTransition("t0")->totalDuration(), 1);
    // Only the "glow" track is dropped; the transition it belongs to is kept.
    EXPECT_TRUE(engine::Log::Contains("unknown property \"glow\" left out", engine::LogLevel::Warning));

    // A wrong item, a wrong package and a URL without an item part each give null instead of an
    // empty object.
    EXPECT_EQ(UIPackage::CreateObject("Test", "Nope"), nullptr);
    EXPECT_EQ(UIPackage::CreateObject("Absent", "Win"), nullptr);
    EXPECT_EQ(UIPackage::CreateObjectFromURL("ui://Test"), nullptr);
    EXPECT_NE(UIPackage::CreateObjectFromURL("ui://Test/icon")->asImage(), nullptr);
}

}  // namespace
