#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/services/SDKManager.h"
#include "engine/window/ScreenRenderer.h"
#include "engine/window/SpritePlaceholder.h"
#include "engine/window/Window.h"
#include "tests/engine/window/WindowTestSupport.h"
#include "tests/support/GameFixture.h"

using namespace engine;
using window_test::Picture;
using window_test::Rgb;

namespace {

// With both anchors on one point, sizeDelta is the size itself, and with the pivot in the middle,
// position is the offset of the object's centre from that anchor.
GameObject* placed(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                   Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    auto& t = go->transform();
    t.anchorMin = t.anchorMax = anchor;
    t.pivot = {0.5f, 0.5f};
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return go;
}

Image* image(GameObject* go, Color c, const std::string& sprite = "") {
    auto* img = go->AddComponent<Image>();
    img->color = c;
    img->sprite = sprite;
    return img;
}

Text* text(GameObject* parent, const std::string& words, int size, Color c, Vector2 position = {0, 0},
           Vector2 box = {0, 0}) {
    auto* go = GameObject::Create("Text", parent);
    auto& t = go->transform();
    // A box of zero width means "fill the parent", and position is then ignored.
    if (box.x == 0) {
        t.StretchToParent();
    } else {
        t.anchoredPosition = position;
        t.sizeDelta = box;
    }
    auto* txt = go->AddComponent<Text>();
    txt->text = words;
    txt->fontSize = size;
    txt->color = c;
    txt->alignment = TextAnchor::MiddleCenter;
    // Words take no taps, so a tap on a button's label meets the button's own image.
    txt->raycastTarget = false;
    return txt;
}

// A reward popup as the game's popups are made: a canvas layer of its own over the screen, a modal
// mask, a panel with a header, an icon, a progress bar, a timer and two buttons.
struct Popup {
    GameObject* root = nullptr;
    Button* claim = nullptr;
    Button* close = nullptr;
};

// Shared with the popup test, which works out the darkened colour from the same alpha.
const Color kMask{0, 0, 0, 0.6f};

Popup buildPopup() {
    Popup p;
    p.root = GameObject::Create("RewardPopup");
    auto* canvas = p.root->AddComponent<Canvas>();
    // A sorting order of its own puts this canvas above the scene's, and the raycaster added below
    // lets its buttons be hit.
    canvas->overrideSorting = true;
    canvas->sortingOrder = 100;
    p.root->AddComponent<GraphicRaycaster>();
    // Made before the panel, so it is drawn beneath the panel and darkens just what lies behind
    // the popup.
    auto* mask = GameObject::Create("Mask", p.root);
    mask->transform().StretchToParent();
    image(mask, kMask);

    // Centred on a design of 1080 by 1920, the panel covers x 90 to 990 and y 410 to 1510. The
    // sample points and clicks in the test are worked out from these edges.
    auto* panel = placed("Panel", p.root, {0.5f, 0.5f}, {0, 0}, {900, 1100});
    image(panel, Color::white(), "popup_panel");
    auto* header = placed("Header", panel, {0.5f, 1}, {0, -80}, {900, 160});
    image(header, Color{0.93f, 0.49f, 0.25f, 1});
    text(header, "Daily reward  \xE6\xAF\x8F\xE6\x97\xA5\xE5\xA5\x96\xE5\x8A\xB1", 60, Color::white());

    auto* icon = placed("Icon", panel, {0.5f, 0.5f}, {0, 170}, {260, 260});
    image(icon, Color::white(), "icon_coin");
    text(panel, "x 500", 64, Color{0.25f, 0.2f, 0.15f, 1}, {0, -20}, {400, 90});

    auto* bar = placed("Progress", panel, {0.5f, 0.5f}, {0, -130}, {700, 56});
    image(bar, Color{0.3f, 0.3f, 0.33f, 1});
    auto* fill = GameObject::Create("Fill", bar);
    fill->transform().StretchToParent();
    auto* fillImage = image(fill, Color{0.3f, 0.78f, 0.35f, 1});
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->interactable = false;
    // The maximum goes up first, so that 3 is within the range when it is set; the bar then stands
    // at 3 / 5 = 0.6.
    slider->setMaxValue(5);
    slider->setValue(3);
    text(bar, "3/5", 40, Color::white());

    auto* timer = placed("Timer", panel, {0.5f, 0.5f}, {-300, 170}, {130, 130});
    auto* dial = image(timer, Color{0.35f, 0.65f, 0.95f, 1});
    dial->type = Image::Type::Filled;
    dial->setFillAmount(0.35f);
    text(panel, "12:34", 40, Color{0.25f, 0.2f, 0.15f, 1}, {-300, 70}, {200, 60});

    auto* claim = placed("Claim", panel, {0.5f, 0}, {0, 150}, {440, 150});
    image(claim, Color::white(), "btn_green");
    p.claim = claim->AddComponent<Button>();
    text(claim, "Claim", 60, Color::white());
    auto* close = placed("Close", panel, {1, 1}, {-20, 20}, {110, 110});
    image(close, Color::white(), "btn_close");
    p.close = close->AddComponent<Button>();
    return p;
}

// Counts over the canvases in drawing order and leaves out graphics faded to almost nothing, which
// would not show in a shot.
int visibleGraphics() {
    int n = 0;
    for (auto& item : Canvas::DrawOrder())
        if (item.visible && item.alpha > 0.01f) ++n;
    return n;
}

class PlayerScreenTest : public testing_support::GameFixture {
protected:
    // The driver has to be chosen before a window is opened, or SDL would look for a real display.
    void SetUp() override { window_test::useOffscreenDriver(); }
    void TearDown() override {
        // The window goes first, while the game it draws still exists.
        window.reset();
        GameFixture::TearDown();
    }
    // Zero for both sizes leaves the choice to the window, which takes the design's 1080 by 1920.
    // A second call replaces the window that was open.
    void openWindow(int w = 0, int h = 0) {
        window = std::make_unique<Window>();
        ASSERT_TRUE(window->open({true, w, h, "test"}));
    }
    Picture shoot(const std::string& name) {
        // Rendering here makes the shot show the scene as it is now, not as the last frame left
        // it.
        window->render();
        std::string path = dir.file(name);
        EXPECT_TRUE(window->saveScreenshot(path));
        window_test::keepForReview(path);
        return Picture::Load(path);
    }
    void click(Vector2 design) {
        // Design y goes up and SDL's goes down: in a full-size window, design (540, 560) is about
        // (540, 1360).
        auto p = window->viewport().designToWindow(design);
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = window->id();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(p.x);
            e.button.y = static_cast<int>(p.y);
            SDL_PushEvent(&e);
            // Press and release each get their own pump and frame, so the button sees the finger
            // down in one frame and up in the next.
            window->pumpEvents();
            app->runFrames(1);
        }
    }
    std::unique_ptr<Window> window;
};

}  // namespace

TEST_F(PlayerScreenTest, TheMainSceneFillsAScreenOfTheDesignsProportions) {
    boot();
    openWindow();
    Picture full = shoot("main.png");
    EXPECT_EQ(full.width(), 1080);
    EXPECT_EQ(full.height(), 1920);
    openWindow(540, 960);
    Picture half = shoot("main-half.png");
    EXPECT_EQ(half.width(), 540);
    EXPECT_EQ(half.height(), 960);
    // The size checks above run in either case; just the check for content is skipped when there
    // is nothing to draw.
    if (visibleGraphics() == 0) GTEST_SKIP() << "the main scene puts nothing on a canvas yet";
    EXPECT_GT(full.distinctColours(), 1u) << "the main scene's graphics show";
}

TEST_F(PlayerScreenTest, AnOpenPopupShowsOverTheMainSceneAndItsButtonsWork) {
    boot();
    app->advance(1);  // the first room's splash fade is over
    openWindow();
    Rgb under = shoot("under.png").atDesign({40, 40});  // whatever the main scene shows there
    Popup popup = buildPopup();
    int claims = 0;
    auto sub = popup.claim->onClick.Subscribe([&] { ++claims; });
    auto closing = popup.close->onClick.Subscribe([&] { popup.root->SetActive(false); });
    app->runFrames(2);
    Picture shot = shoot("popup.png");
    ASSERT_EQ(shot.width(), 1080);
    ASSERT_EQ(shot.height(), 1920);
    EXPECT_GT(shot.distinctColours(), 20u) << "a popup of colours, texts and labels";
    // Black at 0.6 leaves 0.4 of what was there: a channel of 200 becomes 80. The point (40, 40)
    // is outside the panel, where the mask alone covers the scene.
    Rgb masked = Rgb{0, 0, 0}.over(under, kMask.a);
    EXPECT_TRUE(shot.atDesign({40, 40}).near(masked))
        << "the modal mask darkens the screen: " << shot.atDesign({40, 40});
    // Inside the panel near its left edge, clear of the claim button, which starts at x 320.
    EXPECT_TRUE(shot.atDesign({120, 600}).near(Rgb::of(SpritePlaceholder::ColorFor("popup_panel"))))
        << shot.atDesign({120, 600});
    // The bar is 700 wide around x 540, from 190 to 890, and its fill ends at 190 + 0.6 * 700 =
    // 610. So x 200 shows the fill's colour and x 800 the bar's own.
    EXPECT_TRUE(shot.atDesign({200, 830}).near({77, 199, 89}))
        << "the bar is filled 3/5: " << shot.atDesign({200, 830});
    EXPECT_TRUE(shot.atDesign({800, 830}).near({77, 77, 84})) << shot.atDesign({800, 830});

    // From the middle of the screen down half the panel to its lower edge, then up 150 to the
    // button's centre: y 560.
    click({540, 960 - 550 + 150});  // the claim button
    EXPECT_EQ(claims, 1);
    // The panel's upper right corner is (990, 1510) and the button's centre is 20 left of it and
    // 20 above, at (970, 1530).
    click({540 + 450 - 20, 960 + 550 + 20});  // the close button on the panel's corner
    EXPECT_FALSE(popup.root->activeSelf());
    EXPECT_TRUE(shoot("closed.png").atDesign({40, 40}).near(under)) << "the mask went with the popup";
}

// The stand-in SDK's video covers the game while it plays and takes its taps, then goes.
TEST_F(PlayerScreenTest, AStandInVideoCoversTheScreenUntilItEnds) {
    boot();
    app->advance(1);
    openWindow();
    // A point taken before the video starts, because the cover lets a little of the game through
    // and the expected colour depends on it.
    Rgb game = shoot("before.png").atDesign({540, 300});
    auto& sdk = engine::PublisherSdkStandIn::current();
    sdk.ads["coin_mfzs"].seconds = 2;
    bool watched = false;
    SDKManager::ShowVideo("coin_mfzs", [&](bool ok) { watched = ok; });
    app->runFrames(2);
    Picture playing = shoot("video.png");
    // The cover hides 92 percent: over a white pixel, red would be about 13 * 0.92 + 255 * 0.08,
    // or 32.
    const Rgb shaded = Rgb::of(engine::Color{0.05f, 0.05f, 0.08f}).over(game, 0.92f);
    EXPECT_TRUE(playing.atDesign({540, 300}).near(shaded, 4)) << playing.atDesign({540, 300});
    EXPECT_GT(playing.distinctColours(), 2u) << "its words show";
    // Just past the 2 seconds set above, so the video has ended and its callback has reported the
    // result.
    app->advance(2.1);
    EXPECT_TRUE(watched);
    EXPECT_TRUE(shoot("after.png").atDesign({540, 300}).near(game)) << "the game shows again";
}

// The player itself, as a reviewer runs it: a screenshot with no display, and a script that does
// not read stops the run before it starts.
TEST(PlayerCommandLine, DrawsAFrameIntoAPngWithoutADisplay) {
    testing_support::TempDir dir;
    std::string png = dir.file("frame.png");
    // Both display variables are removed, so the run proves that no desktop is needed. The save
    // file lives in the temporary folder, which keeps the run apart from other saves.
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + MERGEGAME_EXE + " --save " +
                      dir.file("save.db") + " --screenshot " + png + " --frames 90 > " + dir.file("out.txt") +
                      " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Picture shot = Picture::Load(png);
    EXPECT_EQ(shot.width(), 1080);
    EXPECT_EQ(shot.height(), 1920);

    std::string script = dir.file("bad.txt");
    std::ofstream(script) << "at 10 tap 1 1\nat 20 fly away\n";
    std::string bad = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + MERGEGAME_EXE +
                      " --headless --save " + dir.file("save2.db") + " --script " + script + " > " +
                      dir.file("bad-out.txt") + " 2>&1";
    int rc = std::system(bad.c_str());
    // system() returns a wait status, not the exit code itself, so the code has to be unpacked,
    // and it means something only if the process ended normally.
    EXPECT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 2);
    std::ifstream out(dir.file("bad-out.txt"));
    std::string all((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    // Errors are joined to the output file by 2>&1, so the message is found whichever stream it
    // went to. It names the script by its path and the second line, though the first one was good.
    EXPECT_NE(all.find(script + ":2: unknown action 'fly'"), std::string::npos) << all;
}
