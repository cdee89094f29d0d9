#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/window/SpritePlaceholder.h"
#include "engine/window/Viewport.h"

using engine::SpritePlaceholder;
using engine::Vector2;
using engine::Viewport;

namespace {
void expectNear(Vector2 a, Vector2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}
}  // namespace

// The window's corners of the design canvas land on the design's corners, with y turned over and the
// bars of a window of other proportions left out.
TEST(Viewport, MapsWindowPixelsToTheDesignCanvasWithBars) {
    struct Case {
        int w, h;
        float scale, left, top;
    };
    const Case cases[] = {
        {1080, 1920, 1, 0, 0},
        {540, 960, 0.5f, 0, 0},
        {1000, 960, 0.5f, 230, 0},  // bars left and right
        {540, 1200, 0.5f, 0, 120},  // bars above and below
    };
    for (auto& c : cases) {
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        Viewport v(c.w, c.h);
        EXPECT_FLOAT_EQ(v.scale(), c.scale) << what;
        EXPECT_FLOAT_EQ(v.left(), c.left) << what;
        EXPECT_FLOAT_EQ(v.top(), c.top) << what;
        expectNear(v.windowToDesign({c.left, c.top}), {0, 1920}, what + " top-left");
        expectNear(v.windowToDesign({c.left + 1080 * c.scale, c.top + 1920 * c.scale}), {1080, 0},
                   what + " bottom-right");
        expectNear(v.windowToDesign({c.w / 2.0f, c.h / 2.0f}), {540, 960}, what + " centre");
        for (Vector2 p : {Vector2{0, 0}, Vector2{100, 1800}, Vector2{1079, 3}})
            expectNear(v.windowToDesign(v.designToWindow(p)), p, what + " round trip");
    }
}

TEST(Viewport, FitsAPortraitWindowToTheScreen) {
    int w = 0, h = 0;
    Viewport::FitWindow(1920, 1000, w, h);  // a landscape desktop: the height decides
    EXPECT_EQ(h, 1000);
    EXPECT_EQ(w, 563);
    Viewport::FitWindow(600, 4000, w, h);  // a narrow one: the width decides
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 1067);
    Viewport::FitWindow(10, 10, w, h);  // never smaller than a quarter of the design
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
}

TEST(SpritePlaceholder, EachNameKeepsAColourOfItsOwn) {
    const std::vector<std::string> names = {"icon_coin", "icon_gem", "icon_energy", "icon_exp", "btn_close",
                                            "btn_green", "popup_bg", "item_1_1",    "item_1_2", "item_2_1"};
    std::set<std::tuple<int, int, int>> seen;
    for (auto& n : names) {
        auto c = SpritePlaceholder::ColorFor(n);
        EXPECT_EQ(c.a, 1.0f) << n;
        // light enough for a dark label, never black or white
        float brightest = std::max({c.r, c.g, c.b});
        EXPECT_GE(brightest, 0.69f) << n;
        EXPECT_LT(std::min({c.r, c.g, c.b}), 0.95f) << n;
        seen.insert({int(c.r * 255), int(c.g * 255), int(c.b * 255)});
    }
    EXPECT_EQ(seen.size(), names.size()) << "near names must not share a colour";
    // the same on every run and machine: screenshots compare across runs
    auto coin = SpritePlaceholder::ColorFor("icon_coin");
    EXPECT_EQ(std::lround(coin.r * 255), 209);
    EXPECT_EQ(std::lround(coin.g * 255), 178);
    EXPECT_EQ(std::lround(coin.b * 255), 92);
}

TEST(SpritePlaceholder, LabelsAreTheShortName) {
    struct Case {
        const char* sprite;
        std::size_t max;
        const char* label;
    };
    const Case cases[] = {
        {"icon_coin", 14, "icon_coin"},
        {"UI/Common/icon_coin.png", 14, "icon_coin"},
        {"a_very_long_sprite_name", 8, "a_very_\xE2\x80\xA6"},
        {"\xE9\x87\x91\xE5\xB8\x81\xE5\x9B\xBE\xE6\xA0\x87", 3,
         "\xE9\x87\x91\xE5\xB8\x81\xE2\x80\xA6"},  // 金币图标
        {"exactly8", 8, "exactly8"},
        {".hidden", 14, ".hidden"},
        {"", 14, ""},
    };
    for (auto& c : cases) EXPECT_EQ(SpritePlaceholder::LabelFor(c.sprite, c.max), c.label) << c.sprite;
}
