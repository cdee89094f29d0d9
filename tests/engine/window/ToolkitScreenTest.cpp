/*
 * Reads pixels back from rendered frames to check how toolkit windows appear above the canvas, and
 * sends input to check what reaches them. A JSON package describes a reward window; the fixture
 * registers it, then builds the window over a dark mask and a red canvas box before a test body
 * runs. The tests change the state of the window or a dialog and compare shots with blended
 * colours, or count clicks. Window positions run down from the top left while shots are probed
 * from the bottom left, so points go through at() or an explicit 1920 - 400 - y.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Image.h"
#include "engine/device/SystemDialog.h"
#include "engine/input/Input.h"
#include "engine/toolkit/GButton.h"
#include "engine/toolkit/GGraph.h"
#include "engine/toolkit/GList.h"
#include "engine/toolkit/GRoot.h"
#include "engine/toolkit/GTextField.h"
#include "engine/toolkit/UIPackage.h"
#include "engine/window/ScreenRenderer.h"
#include "engine/window/SpritePlaceholder.h"
#include "tests/engine/window/WindowTestSupport.h"
#include "tests/support/UiInput.h"

using namespace engine;
using window_test::Picture;
using window_test::Rgb;
using window_test::WindowTest;

namespace {

// A reward window of a package: a panel, a header with a title, an icon, a progress bar, a list of
// three rows (room for two and a half) and a claim button.
const char* kPackage = R"({
  "name": "Win", "id": "win01",
  "items": [
    {"id": "atlas0", "type": "atlas", "width": 512, "height": 512},
    {"id": "i_gem", "name": "icon_gem", "type": "image", "atlas": "atlas0", "x": 0, "y": 0, "width": 96, "height": 96},
    {"id": "barLook", "name": "BarLook", "type": "component", "width": 600, "height": 50,
     "children": [{"name": "track", "type": "graph", "width": 600, "height": 50, "color": "#4d4d55"},
                  {"name": "bar", "type": "graph", "width": 600, "height": 50, "color": "#4dc759"},
                  {"name": "title", "type": "text", "width": 600, "height": 50, "color": "#ffffff",
                   "fontSize": 36, "align": "center"}]},
    {"id": "btnLook", "name": "BtnLook", "type": "component", "extension": "button", "width": 400, "height": 130,
     "children": [{"name": "bg", "type": "graph", "width": 400, "height": 130, "color": "#d05ca0"},
                  {"name": "title", "type": "text", "y": 35, "width": 400, "height": 60, "color": "#ffffff",
                   "fontSize": 56, "align": "center"}]},
    {"id": "row", "name": "Row", "type": "component", "width": 600, "height": 100,
     "children": [{"name": "bg", "type": "graph", "x": 0, "y": 5, "width": 600, "height": 90, "color": "#f4e3c1"},
                  {"name": "label", "type": "text", "x": 20, "y": 25, "width": 560, "height": 50,
                   "color": "#40332a", "fontSize": 40}]},
    {"id": "c_win", "name": "RewardWindow", "type": "component", "width": 800, "height": 1100,
     "children": [
       {"name": "panel", "type": "graph", "width": 800, "height": 1100, "color": "#5fbf5a"},
       {"name": "header", "type": "graph", "width": 800, "height": 150, "color": "#ed7d40"},
       {"name": "title", "type": "text", "y": 40, "width": 800, "height": 80, "color": "#ffffff",
        "fontSize": 60, "align": "center", "text": "Reward \u5956\u52b1"},
       {"name": "icon", "type": "image", "src": "i_gem", "x": 280, "y": 190, "width": 240, "height": 240},
       {"name": "secret", "type": "graph", "x": 0, "y": 190, "width": 100, "height": 100, "color": "#ff0000",
        "visible": false},
       {"name": "progress", "type": "progressbar", "src": "barLook", "x": 100, "y": 470, "min": 0, "max": 4,
        "value": 1, "titleType": "valueAndMax"},
       {"name": "rows", "type": "list", "defaultItem": "Row", "x": 100, "y": 560, "width": 600, "height": 250},
       {"name": "claim", "type": "button", "src": "btnLook", "x": 200, "y": 900, "text": "Claim"}
     ]}
  ]})";

// Gives every test the same three layers, bottom to top: the red canvas box, the 60% black mask,
// the package's window. Expected colours in the tests are worked out from this stack, so a change
// of colour or order here changes them too.
class ToolkitScreenTest : public WindowTest {
protected:
    // The order matters: the package has to be registered before an object can be created from it
    // by name. A failed ASSERT here makes GoogleTest skip the test body, so the tests use win
    // without checking it again.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_NE(UIPackage::AddPackage(kPackage, "Win", nullptr), nullptr);
        // under the toolkit, the canvas: a red box where the window will be
        box("under", root, 0, 0, 1080, 1920)->GetComponent<Image>()->color = Color{0.9f, 0.1f, 0.1f, 1};
        // Added to the root before the window, so the window draws over it and is not darkened.
        mask = GObject::Create<GGraph>();
        mask->color = Color{0, 0, 0, 0.6f};
        mask->MakeFullScreen();
        GRoot::inst().AddChild(mask);
        win = UIPackage::CreateObject("Win", "RewardWindow")->asCom();
        ASSERT_NE(win, nullptr);
        GRoot::inst().AddChild(win);
        win->SetXY(140, 400);  // stage pixels, origin top-left
        auto* list = win->GetChild("rows")->asList();
        // Set before the item count, so the renderer is in place by the time rows are needed.
        // Indexes start at 0 and labels at 1: item 0 reads "Row 1".
        list->itemRenderer = [](int i, GObject* row) {
            row->asCom()->GetChild("label")->setText("Row " + std::to_string(i + 1));
        };
        list->setNumItems(3);
        app.runFrames(1);
    }
    // A stage point of the window (origin its top-left) on the design canvas.
    static Vector2 at(float x, float y) { return {140 + x, 1920 - (400 + y)}; }

    // Both are filled in by SetUp and added to GRoot there; this class deletes neither.
    GGraph* mask = nullptr;
    GComponent* win = nullptr;
};

}  // namespace

TEST_F(ToolkitScreenTest, WindowsDrawAboveTheCanvasInTheirChildrensOrder) {
    Picture shot = shoot();
    Rgb red{230, 26, 26};
    // This point lies outside the window, so only mask and box meet here: 40% of (230, 26, 26) is
    // about (92, 10, 10).
    EXPECT_TRUE(shot.atDesign({40, 40}).near(Rgb{0, 0, 0}.over(red, 0.6f))) << "the mask over the canvas";
    // at(40, 700) is design point (180, 820). It lies left of the list, which starts at x 100, so
    // nothing covers the panel there.
    EXPECT_TRUE(shot.atDesign(at(40, 700)).near({95, 191, 90}))
        << "the panel: " << shot.atDesign(at(40, 700));
    EXPECT_TRUE(shot.atDesign(at(40, 20)).near({237, 125, 64})) << "the header over the panel";
    // The red "secret" graph spans x 0 to 100 and y 190 to 290, so it would cover this point if it
    // were drawn.
    EXPECT_TRUE(shot.atDesign(at(40, 220)).near({95, 191, 90})) << "a hidden child stays hidden";
    // The icon covers design x 420 to 660 and y 1090 to 1330; the counted square stays 20 inside
    // each edge. Many distinct colours tell a picture from a flat fill.
    EXPECT_GT(shot.distinctColours({140 + 300, 1920 - 400 - 410, 200, 200}), 40u)
        << "a package image shows its picture";
    EXPECT_FALSE(shot.atDesign(at(400, 310)).near({95, 191, 90})) << "over the panel";
    EXPECT_GT(shot.count({140 + 100, 1920 - 400 - 120, 600, 80}, {255, 255, 255}, 30), 400) << "the title";
    // Near the button's left edge, clear of its centred caption.
    EXPECT_TRUE(shot.atDesign(at(220, 935)).near({208, 92, 160})) << "the button's look";
}

TEST_F(ToolkitScreenTest, BarsListsAndFadesShowAsTheirStateSays) {
    Picture shot = shoot();
    // a quarter of the bar: its "bar" child is 150 of 600 wide
    EXPECT_TRUE(shot.atDesign(at(120, 475)).near({77, 199, 89})) << shot.atDesign(at(120, 475));
    EXPECT_TRUE(shot.atDesign(at(600, 475)).near({77, 77, 85})) << shot.atDesign(at(600, 475));
    // rows at 0, 100, 200 in a list 250 high: the third shows its top half only
    Rgb row{244, 227, 193};
    // The third row's background runs from 205 to 295 within the list. Offsets 210 and 240 are
    // inside the 250 high view; 260 is still on the background but past the view's edge. x 110
    // keeps left of the label, which starts at 120.
    EXPECT_TRUE(shot.atDesign(at(110, 560 + 210)).near(row));
    EXPECT_TRUE(shot.atDesign(at(110, 560 + 240)).near(row));
    EXPECT_FALSE(shot.atDesign(at(110, 560 + 260)).near(row)) << "clipped by the list";
    EXPECT_GT(shot.count({140 + 120, 1920 - 400 - 560 - 75, 300, 50}, {64, 51, 42}, 30), 100)
        << "a row's label";

    win->setAlpha(0.5f);
    Picture faded = shoot("faded.png");
    // What shows behind the window, about (92, 10, 10). The half-faded panel over it comes to
    // about (94, 101, 50), and once the window is hidden this colour is left alone.
    Rgb under = Rgb{0, 0, 0}.over({230, 26, 26}, 0.6f);
    EXPECT_TRUE(faded.atDesign(at(40, 700)).near(Rgb{95, 191, 90}.over(under, 0.5f), 4))
        << "a window's alpha fades its children: " << faded.atDesign(at(40, 700));
    win->setVisible(false);
    EXPECT_TRUE(shoot("hidden.png").atDesign(at(40, 700)).near(under));
}

TEST_F(ToolkitScreenTest, AClickInTheWindowReachesTheToolkitsButton) {
    // Half the design size on each side, so window pixels and design points differ and the click
    // only lands if the position is converted on the way in.
    openWindow(540, 960);
    int clicks = 0;
    win->GetChild("claim")->onClick.Add([&] { ++clicks; });
    // The centre of the claim button: 200 + 400/2 across and 900 + 130/2 down.
    auto p = windowPixel(at(400, 965));
    // Press and release are posted with a frame after each, so the button sees them as two steps;
    // together they must count as one click.
    postMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    app.runFrames(1);
    postMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
    app.runFrames(1);
    EXPECT_EQ(clicks, 1);
}

// A device dialog is drawn above the toolkit's windows and the canvas, takes the taps that would reach
// them, and closes by its choices or the back key; the next one waits its turn.
TEST_F(ToolkitScreenTest, ADeviceDialogDrawsAboveEverythingAndTakesTheTaps) {
    int clicks = 0, chosen = 0, kept = 0;
    win->GetChild("claim")->onClick.Add([&] { ++clicks; });
    SystemDialog::Request ask;
    ask.title = "Leave?";
    ask.message = "You asked {0} times.";
    ask.messageArgs = {"3"};
    ask.choices = {{"Go", [&] { ++chosen; }}, {"Stay", [&] { ++kept; }}};
    // An index into choices, so the back key stands for "Stay" and raises kept, not chosen.
    ask.backChoice = 1;
    SystemDialog::Show(ask);
    SystemDialog::Request later;
    later.title = "Later";
    // A choice may have no action; tapping it further down must still close the dialog.
    later.choices = {{"OK", nullptr}};
    SystemDialog::Show(later);
    // The first request is still the current one after the second Show, and {0} is replaced by the
    // first of messageArgs.
    EXPECT_EQ(SystemDialog::MessageText(*SystemDialog::Current()), "You asked 3 times.");

    const auto layout = SystemDialog::LayoutOf(*SystemDialog::Current());
    Picture shot = shoot("dialog.png");
    EXPECT_TRUE(shot.atDesign({layout.panel.x + 10, layout.panel.y + 10}).near(Rgb::of(SystemDialog::kPanel)))
        << "the panel over the window: " << shot.atDesign({layout.panel.x + 10, layout.panel.y + 10});
    EXPECT_TRUE(shot.atDesign({layout.choices[1].x + 5, layout.choices[1].y + 5}).near(Rgb::of(SystemDialog::kChoice)));
    // Two 60% shades, the mask's and the dialog's, leave 0.4 * 0.4 = 16% of the red: 230 becomes
    // about 37.
    EXPECT_TRUE(shot.atDesign({40, 40}).near(Rgb{0, 0, 0}.over(Rgb{0, 0, 0}.over({230, 26, 26}, 0.6f), 0.6f)))
        << "everything else shaded once more";

    // a tap on the window's button, which lies outside the panel, does nothing
    const Vector2 claim = at(400, 965);
    // Were the button under the panel, the tap would only show that the panel blocks it, not that
    // the area around it does too.
    ASSERT_FALSE(layout.panel.Contains(claim));
    testing_support::tap(app, claim);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(SystemDialog::IsShown());
    // a press that leaves the choice before it lifts chooses nothing
    Input::PressPointer(layout.choices[0].center());
    app.runFrames(1);
    // Released on the panel's centre rather than on the choice that was pressed, so "Go" must not
    // run.
    Input::ReleasePointer(layout.panel.center());
    app.runFrames(1);
    EXPECT_EQ(chosen, 0);

    Input::TapKey(KeyCode::Escape);  // the back key takes the back choice
    app.runFrames(2);
    EXPECT_EQ(kept, 1);
    // Stops the test here if no dialog is left, since the next lines dereference Current().
    ASSERT_NE(SystemDialog::Current(), nullptr);
    EXPECT_EQ(SystemDialog::Current()->title, "Later") << "the next one shows";
    testing_support::tap(app, SystemDialog::LayoutOf(*SystemDialog::Current()).choices[0].center());
    EXPECT_FALSE(SystemDialog::IsShown());

    // The same point as the blocked tap, so the count going from 0 to 1 is due to the dialogs
    // having closed.
    testing_support::tap(app, claim);
    EXPECT_EQ(clicks, 1) << "taps reach the window again";
    EXPECT_TRUE(shoot("after.png").atDesign({40, 40}).near(Rgb{0, 0, 0}.over({230, 26, 26}, 0.6f)));
}
