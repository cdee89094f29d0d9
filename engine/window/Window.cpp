#include "engine/window/Window.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A missing or empty name counts as virtual too, so no driver means no display.
bool virtualDriver(const char* name) {
    std::string_view n = name ? name : "";
    return n.empty() || n == "offscreen" || n == "dummy" || n == "evdev";
}
}  // namespace

bool Window::DisplayAvailable() {
    // With video already running, its current driver answers and nothing is started or stopped.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return !virtualDriver(SDL_GetCurrentVideoDriver());
    // a desktop says where it is; without one, asking SDL only fills the terminal with its attempts
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    bool real = !virtualDriver(SDL_GetCurrentVideoDriver());
    // Balances the init above, so the probe leaves video as it found it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

// The painter refers to the fonts and must go before them, and the window has to go before video
// is shut down.
Window::~Window() {
    dropFrame();
    fonts_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Uint32 Window::id() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

bool Window::open(const Options& options) {
    if (isOpen()) return true;
    offscreen_ = options.offscreen;
    pictures_ = options.pictures;
    // The driver is chosen when video starts, so this must come before SDL_InitSubSystem. Override
    // priority lets it win over an environment variable.
    if (offscreen_) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // the desktop's compositor must not be switched off for a game window
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Only a visible window needs video. Offscreen, open goes on without it and draws into memory.
    if (!videoStarted_ && !offscreen_) {
        Log::Error(std::string("window: no display (") + SDL_GetError() + ")");
        return false;
    }

    int w = options.width, h = options.height;
    // Without a full size the design size is used, and a visible window is then fitted to the
    // usable area of the first display.
    if (w <= 0 || h <= 0) {
        w = static_cast<int>(Canvas::kDesignWidth);
        h = static_cast<int>(Canvas::kDesignHeight);
        SDL_Rect usable;
        if (!offscreen_ && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            // leave room for the title bar and the panel
            Viewport::FitWindow(usable.w, static_cast<int>(usable.h * 0.92f), w, h);
        }
    }
    if (videoStarted_) {
        Uint32 flags = offscreen_ ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, flags);
        if (!window_ && !offscreen_) {
            Log::Error(std::string("window: cannot open a window (") + SDL_GetError() + ")");
            return false;
        }
        if (window_ && !offscreen_) SDL_SetWindowMinimumSize(window_, 270, 480);
    }
    if (offscreen_ && !window_)
        Log::Info("window: no offscreen video driver; drawing into memory without window events");
    IMG_Init(IMG_INIT_PNG);
    // Must exist before makeFrame, which hands the painter a reference to it.
    fonts_ = std::make_unique<FontLibrary>();
    if (!makeFrame(w, h)) return false;
    if (!offscreen_) Log::Info("window: " + std::to_string(w) + "x" + std::to_string(h));
    return true;
}

// Replaces everything that depends on the frame size. On failure nothing is left half made:
// painter_ stays null and render does nothing.
bool Window::makeFrame(int w, int h) {
    dropFrame();
    frame_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (frame_) renderer_ = SDL_CreateSoftwareRenderer(frame_);
    if (!frame_ || !renderer_) {
        Log::Error(std::string("window: cannot make a frame to draw in (") + SDL_GetError() + ")");
        dropFrame();
        return false;
    }
    viewport_ = Viewport(frame_->w, frame_->h);
    painter_ = std::make_unique<ScreenRenderer>(renderer_, *fonts_);
    // A new painter starts with pictures on, so the option is applied again after each resize.
    painter_->setPictures(pictures_);
    return true;
}

// Goes in reverse order of creation, as the renderer draws into the surface. The pointers are
// cleared, so calling it again does no harm.
void Window::dropFrame() {
    painter_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = nullptr;
}

// Scales window points to frame pixels, then to the design canvas. In a window 540 points wide
// with a 1080 pixel frame, x 270 becomes pixel 540. The result may lie outside the canvas.
Vector2 Window::toDesign(int x, int y) const {
    // event coordinates are in window points, which a scaled desktop may make differ from pixels
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (window_ && !offscreen_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) {
            fx *= static_cast<float>(viewport_.windowWidth()) / static_cast<float>(ww);
            fy *= static_cast<float>(viewport_.windowHeight()) / static_cast<float>(wh);
        }
    }
    return viewport_.windowToDesign({fx, fy});
}

// The three ranges map by offset, so they rely on KeyCode keeping its letters, digits and function
// keys in consecutive order: SDLK_c is 2 past SDLK_a and gives KeyCode::A plus 2. A key with no
// match gives None, which handle ignores.
KeyCode Window::KeyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        default:
            return KeyCode::None;
    }
}

// Without a window no events are polled. Once closed_ is set, the result stays false.
bool Window::pumpEvents() {
    if (!window_) return !closed_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !closed_;
}

void Window::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            if (App::exists()) App::current().quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                closed_ = true;
                if (App::exists()) App::current().quit();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !offscreen_) {
                // A resize invalidates the old window surface, so the size is read from a fresh
                // one, in pixels rather than window points.
                if (SDL_Surface* s = SDL_GetWindowSurface(window_)) makeFrame(s->w, s->h);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                if (fingerDown_) {  // a finger cannot stay down on a screen nobody looks at
                    fingerDown_ = false;
                    Input::ReleasePointer(lastFinger_);
                }
                if (App::exists()) App::current().setFocus(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                if (App::exists()) App::current().setFocus(true);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The mouse acts as a single finger, so a second press while it is down is ignored.
            if (e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
            lastFinger_ = toDesign(e.button.x, e.button.y);
            // fingerDown_ stays false here, so the button release that follows is ignored as well.
            if (lastFinger_.x < 0 || lastFinger_.y < 0 || lastFinger_.x > Canvas::kDesignWidth ||
                lastFinger_.y > Canvas::kDesignHeight)
                break;  // on the bars beside the screen
            fingerDown_ = true;
            Input::PressPointer(lastFinger_);
            break;
        case SDL_MOUSEMOTION:
            // Moves are passed on with the button up too, and from outside the canvas.
            lastFinger_ = toDesign(e.motion.x, e.motion.y);
            Input::MovePointer(lastFinger_);
            break;
        case SDL_MOUSEBUTTONUP:
            // Only a press that was accepted gets a release, but that release counts wherever it
            // happens, even on the bars.
            if (e.button.button != SDL_BUTTON_LEFT || !fingerDown_) break;
            fingerDown_ = false;
            lastFinger_ = toDesign(e.button.x, e.button.y);
            Input::ReleasePointer(lastFinger_);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats from a held key are dropped, so one hold gives one PressKey and one
            // ReleaseKey.
            if (e.key.repeat) break;
            KeyCode k = KeyFor(e.key.keysym.sym);
            if (k == KeyCode::None) break;
            if (e.type == SDL_KEYDOWN)
                Input::PressKey(k);
            else
                Input::ReleaseKey(k);
            break;
        }
        case SDL_TEXTINPUT:
            // Typed text is delivered only while an object is selected. It comes as UTF-8 apart
            // from the key events, so layouts and input methods are already applied.
            if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject())
                es->TypeText(e.text.text);
            break;
        default:
            break;
    }
}

// Presenting comes before the copy because SDL may queue draw calls, and this makes them reach
// frame_. When the sizes differ, this frame is not shown and the next call draws at the new size.
void Window::render() {
    if (!painter_) return;
    painter_->draw(viewport_);
    SDL_RenderPresent(renderer_);
    if (window_ && !offscreen_) {
        SDL_Surface* screen = SDL_GetWindowSurface(window_);
        if (!screen) return;
        if (screen->w != frame_->w || screen->h != frame_->h) {
            makeFrame(screen->w, screen->h);  // resized before the event came
            return;
        }
        SDL_BlitSurface(frame_, nullptr, screen, nullptr);
        SDL_UpdateWindowSurface(window_);
    }
}

// Saves frame_ as it stands, so call it after render: a frame just remade by a resize holds no
// picture yet.
bool Window::saveScreenshot(const std::string& path) const {
    if (!frame_) {
        Log::Error("screenshot: nothing drawn yet for " + path);
        return false;
    }
    if (IMG_SavePNG(frame_, path.c_str()) != 0) {
        Log::Error("screenshot: cannot write " + path + " (" + IMG_GetError() + ")");
        return false;
    }
    Log::Info("screenshot: " + path + " (" + std::to_string(frame_->w) + "x" + std::to_string(frame_->h) +
              ")");
    return true;
}

}  // namespace engine
