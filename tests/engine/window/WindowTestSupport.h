#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/window/Viewport.h"
#include "engine/window/Window.h"
#include "tests/engine/canvas/CanvasTestScene.h"
#include "tests/support/GameFixture.h"

namespace window_test {

// Window tests run without a display, on SDL's offscreen driver, wherever they run.
inline void useOffscreenDriver() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    // Close enough for blending and rounding.
    bool near(Rgb o, int tolerance = 3) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
    static Rgb of(engine::Color c) {
        auto v = [](float f) { return static_cast<int>(std::lround(engine::Mathf::Clamp01(f) * 255)); };
        return {v(c.r), v(c.g), v(c.b)};
    }
    static Rgb of(SDL_Color c) { return {c.r, c.g, c.b}; }
    // This colour at alpha a over another.
    Rgb over(Rgb under, float a) const {
        auto mix = [a](int top, int low) { return static_cast<int>(std::lround(top * a + low * (1 - a))); };
        return {mix(r, under.r), mix(g, under.g), mix(b, under.b)};
    }
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);

// A PNG read back from disk, as a reviewer would open it.
class Picture {
public:
    static Picture Load(const std::string& path);  // an empty picture when it does not read

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    Rgb at(int x, int y) const;
    // The pixel under a design-canvas point (origin bottom-left).
    Rgb atDesign(engine::Vector2 p) const;
    std::size_t distinctColours() const;
    std::size_t distinctColours(engine::Rect designRect) const;
    // Pixels of this colour inside a design rect.
    int count(engine::Rect designRect, Rgb colour, int tolerance = 3) const;

private:
    template <class F>
    void eachIn(engine::Rect designRect, F f) const;

    int width_ = 0, height_ = 0;
    std::vector<Rgb> pixels_;
};

// With MERGE_TEST_SHOTS set to a folder, a copy of the screenshot goes there, named after the test.
void keepForReview(const std::string& path);

// A bare App with one canvas (from the canvas tests) and an offscreen window to draw it in.
class WindowTest : public canvas_test::CanvasTest {
public:
    void SetUp() override;

protected:
    // Opens the window at this size (0: the design size).
    void openWindow(int width = 0, int height = 0);
    // Draws the screen as it stands and reads the PNG back.
    Picture shoot(const std::string& name = "shot.png");
    // Posts a window event as SDL would deliver it, then lets the window take it.
    void postMouse(Uint32 type, int x, int y);
    // Window pixels of a design point in the open window.
    SDL_Point windowPixel(engine::Vector2 design) const;

    testing_support::TempDir dir;
    engine::Window window;
};

}  // namespace window_test
