#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/window/FontLibrary.h"
#include "engine/window/ScreenRenderer.h"
#include "engine/window/Viewport.h"

namespace engine {

// The phone's screen and touch on a Linux desktop: a portrait window that shows the design canvas
// scaled to fit, where the left mouse button is the finger (press, drag, release reach engine::Input
// on the design canvas, origin bottom-left, as a touch would), Escape is the back key, typed text goes
// to the focused input field, and closing the window asks the App to quit (which saves).
//
// Offscreen, it draws into memory through SDL's offscreen video driver (or a bare surface where that
// driver is missing): no display is needed, events can still be posted to it, and screenshots work.
class Window {
public:
    struct Options {
        bool offscreen = false;
        // 0: fit the screen (offscreen: the design size, 1080 by 1920).
        int width = 0, height = 0;
        std::string title = "mergegame";
        bool pictures = true;  // false: every sprite a swatch of its name
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // SDL can open a window on a real display (not only the offscreen or dummy driver).
    static bool DisplayAvailable();

    // False, with a log line, when no window could be made.
    bool open(const Options& options);
    bool isOpen() const { return frame_ != nullptr; }
    bool offscreen() const { return offscreen_; }

    // Takes the window's pending events; false once the player has closed it.
    bool pumpEvents();
    // Draws the App's screen as it stands and shows it.
    void render();
    // The last frame drawn, as a PNG; false with a log line when it cannot be written.
    bool saveScreenshot(const std::string& path) const;

    const Viewport& viewport() const { return viewport_; }
    int width() const { return viewport_.windowWidth(); }
    int height() const { return viewport_.windowHeight(); }
    // The SDL window's id, for posting events to it (0 without one).
    Uint32 id() const;

    // The engine's key for an SDL key; KeyCode::None for keys the game does not read.
    static KeyCode KeyFor(SDL_Keycode key);

private:
    bool makeFrame(int width, int height);
    void dropFrame();
    void handle(const SDL_Event& e);
    Vector2 toDesign(int x, int y) const;

    bool videoStarted_ = false;
    bool offscreen_ = false;
    bool pictures_ = true;
    bool closed_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* frame_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<ScreenRenderer> painter_;
    Viewport viewport_;
    bool fingerDown_ = false;
    Vector2 lastFinger_;
};

}  // namespace engine
