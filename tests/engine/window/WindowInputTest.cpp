/*
 * Posts hand-built SDL events and checks what the engine makes of them, from buttons, drags and
 * text fields to keys, focus and quitting. An event goes into SDL's queue, window.pumpEvents()
 * takes it from there, and the next app.runFrames(1) lets the game act on it, so the checks on
 * game state come after a frame. The fixture's helpers take design points with y upwards and turn
 * them into window pixels with y downwards. The last two tests need no window and call Window's
 * static functions directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/IBeginDragHandler.h"
#include "engine/canvas/IDragHandler.h"
#include "engine/canvas/IEndDragHandler.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "tests/engine/window/WindowTestSupport.h"

using namespace engine;
using window_test::Rgb;
using window_test::WindowTest;

namespace {
// A piece that follows the finger by what the event system reports for each drag step.
class Draggable : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Compares the event's pointerDrag with this piece's own object, so the test also proves that
    // the event system names the right object as the dragged one.
    void OnBeginDrag(PointerEventData& e) override {
        began = true;
        draggedByEventSystem = e.pointerDrag.get() == gameObject();
    }
    // Moves by the delta alone and sums the same deltas in reported, so the test can hold the
    // distance travelled against what the events said. z stays as it was.
    void OnDrag(PointerEventData& e) override {
        reported += e.delta;
        auto p = transform().position();
        transform().setPosition({p.x + e.delta.x, p.y + e.delta.y, p.z});
    }
    void OnEndDrag(PointerEventData&) override { ended = true; }
    Vector2 reported;
    bool began = false, ended = false, draggedByEventSystem = false;
};

// Keeps each focus value in order of arrival, so a test can see the starting value as well as the
// later changes.
class FocusListener : public Behaviour {
public:
    void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus); }
    std::vector<bool> heard;
};

class WindowInputTest : public WindowTest {
protected:
    // A window half the design size, with bars above and below: every press goes through the mapping.
    void SetUp() override {
        WindowTest::SetUp();
        // At 540x1100 the canvas is 540x960 and the 140 pixels left over make two bars of 70.
        // Design point (100, 100) is then window pixel (50, 980): 100 * 0.5 across and 70 + (1920
        // - 100) * 0.5 down.
        openWindow(540, 1100);
        ASSERT_FLOAT_EQ(window.viewport().scale(), 0.5f);
        ASSERT_FLOAT_EQ(window.viewport().top(), 70);
    }
    // Posts and pumps the press but runs no frame; the caller does that, which is how a test can
    // look at the state between press and release.
    void pressAt(Vector2 design) {
        auto p = windowPixel(design);
        postMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    }
    void releaseAt(Vector2 design) {
        auto p = windowPixel(design);
        postMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
    }
    void moveTo(Vector2 design) {
        auto p = windowPixel(design);
        postMouse(SDL_MOUSEMOTION, p.x, p.y);
    }
};
}  // namespace

TEST_F(WindowInputTest, AClickOnAButtonsRectRunsItsClickOnce) {
    int near = 0, far = 0;
    button("near", root, 0, 0, 200, 200, near);     // bottom-left corner of the screen
    button("far", root, 880, 1720, 200, 200, far);  // top-right
    pressAt({100, 100});
    app.runFrames(1);
    EXPECT_EQ(near, 0) << "a press alone is no tap";
    releaseAt({100, 100});
    app.runFrames(1);
    EXPECT_EQ(near, 1);
    EXPECT_EQ(far, 0);

    // The second tap must raise only the far count; near staying at 1 shows that the first tap is
    // not run again.
    pressAt({980, 1820});
    app.runFrames(1);
    releaseAt({980, 1820});
    app.runFrames(1);
    EXPECT_EQ(far, 1);
    EXPECT_EQ(near, 1);
}

TEST_F(WindowInputTest, PressesOnTheBarsAndOtherButtonsAreNotTheFinger) {
    int clicks = 0;
    button("whole", root, 0, 0, 1080, 1920, clicks);
    // Row 10 is above the canvas, which starts at row 70, so even a button filling the whole
    // design must not get this press.
    postMouse(SDL_MOUSEBUTTONDOWN, 270, 10);  // the bar above the canvas
    app.runFrames(1);
    postMouse(SDL_MOUSEBUTTONUP, 270, 10);
    app.runFrames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Input::GetMouseButton(0));

    // Built by hand because postMouse sends the left button. The point (270, 500) is inside the
    // canvas, so only the choice of button can keep this press out.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = window.id();
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 270;
    e.button.y = 500;
    SDL_PushEvent(&e);
    window.pumpEvents();
    app.runFrames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WindowInputTest, ADragMovesWhatTheEventSystemSaysItMoves) {
    auto* piece = box("piece", root, 100, 100, 200, 200);
    piece->GetComponent<Image>()->color = Color{0.9f, 0.5f, 0.1f, 1};
    auto* drag = piece->AddComponent<Draggable>();
    Vector3 start = piece->transform().position();

    pressAt({200, 200});
    app.runFrames(1);
    // Each step is 50 by 80 design pixels, or 25 by 40 window pixels, with a frame of its own. The
    // tenth ends at (700, 1000), where the release follows, so lifting the finger adds no
    // movement.
    for (int i = 1; i <= 10; ++i) {
        moveTo({200 + 50.0f * i, 200 + 80.0f * i});
        app.runFrames(1);
    }
    releaseAt({700, 1000});
    app.runFrames(1);

    EXPECT_TRUE(drag->began);
    EXPECT_TRUE(drag->ended);
    EXPECT_TRUE(drag->draggedByEventSystem);
    Vector3 moved = piece->transform().position() - start;
    EXPECT_NEAR(moved.x, 500, 2.01f) << "window pixels are two design pixels each";
    EXPECT_NEAR(moved.y, 800, 2.01f);
    EXPECT_NEAR(moved.x, drag->reported.x, 0.01f);
    EXPECT_NEAR(moved.y, drag->reported.y, 0.01f);
    // and the screen shows it there
    auto shot = shoot();
    // The piece now covers 600 to 800 across and 900 to 1100 up, with (700, 1000) at its centre.
    // Its colour 0.9, 0.5, 0.1 times 255 rounds to 230, 128, 26. The point (150, 150) lay inside
    // the piece before the drag and must no longer show it.
    EXPECT_TRUE(shot.atDesign({700, 1000}).near({230, 128, 26}, 4)) << shot.atDesign({700, 1000});
    EXPECT_FALSE(shot.atDesign({150, 150}).near({230, 128, 26}, 4));
}

TEST_F(WindowInputTest, KeysAndTypedTextReachTheGame) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window.id();
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    window.pumpEvents();
    app.runFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "Escape is the back key";
    // The same event is sent again with only its type changed, so window and key still match the
    // press.
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    window.pumpEvents();
    app.runFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    auto* fieldObject = box("field", root, 100, 100, 600, 120);
    auto* field = fieldObject->AddComponent<InputField>();
    auto* label = place("label", fieldObject, 0, 0, 600, 120)->AddComponent<Text>();
    field->textComponent = label;
    // The field spans 100 to 700 across and 100 to 220 up, so this tap lands inside it and gives
    // it the focus that typed text needs.
    pressAt({300, 160});
    app.runFrames(1);
    releaseAt({300, 160});
    app.runFrames(1);
    ASSERT_TRUE(field->isFocused());
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    typed.text.windowID = window.id();
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "hi \xE4\xBD\xA0");  // hi 你
    SDL_PushEvent(&typed);
    window.pumpEvents();
    app.runFrames(1);
    EXPECT_EQ(field->text(), "hi \xE4\xBD\xA0");
}

TEST_F(WindowInputTest, ClosingTheWindowAsksTheAppToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(window.pumpEvents());
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(WindowInputTest, TheWindowsFocusReachesTheGameAndLosingItLiftsTheFinger) {
    auto* listener = GameObject::Create("listener")->AddComponent<FocusListener>();
    // This frame lets the listener hear the starting focus, which the later check expects as its
    // single entry.
    app.runFrames(1);
    pressAt({500, 500});
    app.runFrames(1);
    ASSERT_TRUE(Input::GetMouseButton(0));
    auto post = [this](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window.id();
        e.window.event = event;
        SDL_PushEvent(&e);
        window.pumpEvents();
        app.runFrames(1);
    };
    ASSERT_EQ(listener->heard, std::vector<bool>{true});  // as it started
    // No button-up is posted here: the held button has to be let go by the loss of focus itself.
    post(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // back() on an empty vector is undefined, so the test stops here if nothing was heard.
    ASSERT_FALSE(listener->heard.empty());
    EXPECT_FALSE(listener->heard.back());
    post(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(listener->heard.back());
}

TEST(WindowKeys, TheKeysTheGameReadsMapFromSdl) {
    EXPECT_EQ(Window::KeyFor(SDLK_ESCAPE), KeyCode::Escape);
    EXPECT_EQ(Window::KeyFor(SDLK_AC_BACK), KeyCode::Escape);
    EXPECT_EQ(Window::KeyFor(SDLK_KP_ENTER), KeyCode::Return);
    EXPECT_EQ(Window::KeyFor(SDLK_a), KeyCode::A);
    EXPECT_EQ(Window::KeyFor(SDLK_z), KeyCode::Z);
    EXPECT_EQ(Window::KeyFor(SDLK_0), KeyCode::Alpha0);
    EXPECT_EQ(Window::KeyFor(SDLK_9), KeyCode::Alpha9);
    EXPECT_EQ(Window::KeyFor(SDLK_F12), KeyCode::F12);
    EXPECT_EQ(Window::KeyFor(SDLK_LEFT), KeyCode::LeftArrow);
    EXPECT_EQ(Window::KeyFor(SDLK_CAPSLOCK), KeyCode::None);
}

// CI and a terminal over ssh have no desktop: the player stays in the terminal there.
TEST(WindowDisplay, WithoutADesktopThereIsNoDisplay) {
    // Copied into strings before unsetenv, since the pointers from getenv may not outlive a change
    // to the environment. The values are put back at the end for later tests in the same process.
    std::string x11 = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(Window::DisplayAvailable());
    if (!x11.empty()) setenv("DISPLAY", x11.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
}
