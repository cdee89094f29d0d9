/*
 * Gives window tests their way in and out: mouse events posted at window pixels, and screenshots
 * read back as pixels to check. shoot() draws the window, saves it as a file and loads that file
 * into a Picture, so the checks cover the saved image too. Picture and windowPixel both map design
 * points through a Viewport, the first built from the image's own size, the second taken from the
 * open window.
 */
#include "tests/engine/window/WindowTestSupport.h"

#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <set>

namespace window_test {

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Picture Picture::Load(const std::string& path) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return p;
    // RGB24 gives three bytes per pixel in the order red, green, blue, whatever format the file
    // had.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!s) return p;
    p.width_ = s->w;
    p.height_ = s->h;
    p.pixels_.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    const auto* bytes = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows are pitch bytes apart, which can be more than width * 3 because SDL may pad
            // them.
            const Uint8* px = bytes + y * s->pitch + x * 3;
            p.pixels_[static_cast<std::size_t>(y * s->w + x)] = {px[0], px[1], px[2]};
        }
    SDL_FreeSurface(s);
    return p;
}

Rgb Picture::at(int x, int y) const {
    // Outside the picture the answer is -1 in each channel, a value no loaded pixel has.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {-1, -1, -1};
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

Rgb Picture::atDesign(engine::Vector2 p) const {
    engine::Viewport v(width_, height_);
    auto w = v.designToWindow(p);
    // floor picks the pixel that holds the point: in a 540x1100 picture, design (700, 1000) is
    // pixel (350, 530).
    return at(static_cast<int>(std::floor(w.x)), static_cast<int>(std::floor(w.y)));
}

std::size_t Picture::distinctColours() const {
    std::set<int> seen;
    // Packs the three 8-bit channels into one int, so (230, 128, 26) becomes 0xE6801A and
    // different colours stay different.
    for (auto& c : pixels_) seen.insert((c.r << 16) | (c.g << 8) | c.b);
    return seen.size();
}

// Calls f with every pixel of the picture inside a design rect.
template <class F>
void Picture::eachIn(engine::Rect r, F f) const {
    engine::Viewport v(width_, height_);
    // Design y points up, so the rect's yMax gives the top row. The right and bottom ends are left
    // out below: a 200x200 rect at scale 0.5 visits 100x100 pixels.
    auto a = v.designToWindow({r.xMin(), r.yMax()});
    auto b = v.designToWindow({r.xMax(), r.yMin()});
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) f(at(x, y));
}

std::size_t Picture::distinctColours(engine::Rect r) const {
    std::set<int> seen;
    eachIn(r, [&](Rgb c) { seen.insert((c.r << 16) | (c.g << 8) | c.b); });
    return seen.size();
}

int Picture::count(engine::Rect r, Rgb colour, int tolerance) const {
    int n = 0;
    eachIn(r, [&](Rgb c) { n += c.near(colour, tolerance) ? 1 : 0; });
    return n;
}

void keepForReview(const std::string& path) {
    const char* keep = std::getenv("MERGE_TEST_SHOTS");
    if (!keep || !*keep) return;
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() + "-" : "";
    // Errors end up in ec and are dropped, so a folder that can't be written does not fail the
    // test.
    std::error_code ec;
    std::filesystem::create_directories(keep, ec);
    std::filesystem::copy_file(
        path, std::filesystem::path(keep) / (name + std::filesystem::path(path).filename().string()),
        std::filesystem::copy_options::overwrite_existing, ec);
}

void WindowTest::SetUp() {
    // SDL reads the driver variable when its video starts, so this comes before the base set-up
    // and any window.
    useOffscreenDriver();
    CanvasTest::SetUp();
}

void WindowTest::openWindow(int width, int height) {
    engine::Window::Options o;
    o.offscreen = true;
    o.width = width;
    o.height = height;
    // A failure here ends only this helper; the calling test carries on.
    ASSERT_TRUE(window.open(o));
}

Picture WindowTest::shoot(const std::string& name) {
    if (!window.isOpen()) openWindow();
    window.render();
    std::string path = dir.file(name);
    // ASSERT_TRUE can't be used in a function that returns a value, so a failed save is recorded
    // and the loading still runs.
    EXPECT_TRUE(window.saveScreenshot(path));
    keepForReview(path);
    return Picture::Load(path);
}

void WindowTest::postMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = window.id();
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.windowID = window.id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
    window.pumpEvents();
}

SDL_Point WindowTest::windowPixel(engine::Vector2 design) const {
    auto p = window.viewport().designToWindow(design);
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

}  // namespace window_test
