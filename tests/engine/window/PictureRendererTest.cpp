/*
 * Checks how sprites turn into pictures: the table that maps a sprite's name to emoji, background
 * and tint, the drawing of those pictures on screen, and the cache and scaling beneath it. The
 * drawing tests place sprites through sprite(), take one shot and judge it by sampled pixels or by
 * counting colours in an area, with the backdrop colour standing for "nothing drawn here". Many
 * distinct colours mean a detailed picture and a single one means an empty area. The cache and
 * scaling tests work without a scene, on a software renderer or on bare pixel arrays.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/core/Log.h"
#include "engine/window/FontLibrary.h"
#include "engine/window/PictureCache.h"
#include "engine/window/PictureTable.h"
#include "engine/window/ScreenRenderer.h"
#include "engine/window/SpritePlaceholder.h"
#include "tests/engine/window/WindowTestSupport.h"

using namespace engine;
using window_test::Picture;
using window_test::Rgb;
using window_test::WindowTest;

namespace {

const Rgb kBackdrop = Rgb::of(ScreenRenderer::kBackdrop);

// Compares neighbouring channels with a margin of 2, to allow for rounding when colours are scaled
// and blended.
bool grey(Rgb c) {
    return std::abs(c.r - c.g) <= 2 && std::abs(c.g - c.b) <= 2;
}

// The pictures these tests draw: an apple, the apple with a star over its corner, one on a background,
// a background alone, and an emoji the picture font does not have.
class PictureRendererTest : public WindowTest {
protected:
    // The base set-up runs first; the table is then installed for the whole program, so the
    // renderer finds it without being handed it.
    void SetUp() override {
        WindowTest::SetUp();
        PictureTable::Install(std::make_shared<PictureTable>(PictureTable::Parse(R"({
            "apple": "🍎",
            "apple_star": {"emoji": ["🍎", "⭐"]},
            "apple_on_blue": {"emoji": "🍎", "background": "#2040c0"},
            "green_panel": {"background": "#20c040"},
            "pale_apple": {"emoji": "🍎", "tint": "#808080"},
            "letter": "A"
        })")));
    }
    // The name serves both as the object's name and as the key into the table. The image is
    // returned so that a test can change its colour, fill or material before the shot.
    Image* sprite(const std::string& name, float x, float y, float w, float h) {
        auto* img = box(name, root, x, y, w, h)->GetComponent<Image>();
        img->sprite = name;
        return img;
    }
};

}  // namespace

TEST(PictureTableTest, EntriesReadAsOneOrTwoEmojiWithABackgroundAndATint) {
    // Emptied first, so the errors looked for below can come only from this test's parsing.
    Log::ClearLines();
    PictureTable table = PictureTable::Parse(R"({
        // comments are allowed
        "one": "🔩",
        "two": {"emoji": ["🧰", "⚡"], "background": "#ff000080", "tint": "#808080"},
        "panel": {"background": "#102030"},
        "empty": "",
        "three": {"emoji": ["🔩", "🔧", "🔨"]},
        "badColour": {"emoji": "🔩", "tint": "grey"},
        "misspelt": {"emoij": "🔩"},
        "number": 7
    })");
    // The names come back sorted, not in the order written. A bad entry costs just itself: its
    // neighbours before and after are still read.
    EXPECT_EQ(table.names(), (std::vector<std::string>{"one", "panel", "two"}));
    const SpritePicture* two = table.find("two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->emoji, "🧰");
    EXPECT_EQ(two->badge, "⚡");
    ASSERT_TRUE(two->background);
    // The last two hex digits are the alpha: 0x80 is 128, or about 0.502 of full. The six-digit
    // tint is read on the same scale.
    EXPECT_NEAR(two->background->a, 128 / 255.0f, 1e-3f);
    EXPECT_NEAR(two->tint.g, 128 / 255.0f, 1e-3f);
    EXPECT_TRUE(table.find("panel")->emoji.empty());
    for (const char* name : {"empty", "three", "badColour", "misspelt", "number"})
        EXPECT_TRUE(Log::Contains(std::string("\"") + name + "\" is left out", LogLevel::Error)) << name;

    // a sprite named by a path finds its picture by its last part
    EXPECT_EQ(table.find("Items/one.png"), table.find("one"));
    EXPECT_EQ(table.find("nothing"), nullptr);
    EXPECT_EQ(table.find(""), nullptr);

    // Valid JSON of the wrong shape gives an empty table and a logged error, not a failure the
    // caller must catch.
    EXPECT_EQ(PictureTable::Parse("[1, 2]").size(), 0u);
    EXPECT_TRUE(Log::Contains("is not one JSON object", LogLevel::Error));
}

TEST_F(PictureRendererTest, ASpriteShowsItsPictureFittedToItsRectKeepingItsProportions) {
    sprite("apple", 100, 100, 600, 200);  // wide: the picture stands in the middle 200
    Picture shot = shoot();
    EXPECT_GT(shot.distinctColours({300, 100, 200, 200}), 40u) << "a picture, not a swatch";
    // The rect runs from x 100 to 700 and the picture's 200 are centred on 400, so it ends near
    // 300 and 500. The points at 140 and 660 are inside the rect but well outside the picture.
    EXPECT_TRUE(shot.atDesign({140, 200}).near(kBackdrop))
        << "beside the picture: " << shot.atDesign({140, 200});
    EXPECT_TRUE(shot.atDesign({660, 200}).near(kBackdrop));
    EXPECT_FALSE(shot.atDesign({400, 190}).near(kBackdrop)) << "the apple fills the middle";
}

TEST_F(PictureRendererTest, TheSpritesColourAndTheTablesTintMultiplyThePicture) {
    sprite("apple", 100, 100, 200, 200);
    sprite("apple", 400, 100, 200, 200)->color = {0.5f, 0.5f, 0.5f, 1};
    sprite("pale_apple", 700, 100, 200, 200);
    Picture shot = shoot();
    const Rgb plain = shot.atDesign({200, 190});
    // A dark or missing picture would make its halved colour match almost anything, so the plain
    // one must be bright before it serves as the measure.
    ASSERT_GT(plain.r, 150) << "the apple's red middle: " << plain;
    const Rgb half{plain.r / 2, plain.g / 2, plain.b / 2};
    // All three samples lie 100 across and 90 up inside their own rects, so they hit the same spot
    // of the apple. The margin of 4 covers rounding and the small gap between 0.5 and the tint's
    // 128 / 255.
    EXPECT_TRUE(shot.atDesign({500, 190}).near(half, 4)) << shot.atDesign({500, 190});
    EXPECT_TRUE(shot.atDesign({800, 190}).near(half, 4)) << shot.atDesign({800, 190});
}

TEST_F(PictureRendererTest, AGreyMaterialDrawsThePictureAndItsBackgroundInGreys) {
    sprite("apple_on_blue", 100, 100, 300, 300);
    sprite("apple_on_blue", 500, 100, 300, 300)->greyscale = true;
    Picture shot = shoot();
    // The background's #2040c0 in bytes. This point is 10 in from the corner, so the colour
    // reaches beyond the apple itself.
    EXPECT_TRUE(shot.atDesign({110, 110}).near({32, 64, 192})) << "the background fills the rect";
    EXPECT_FALSE(grey(shot.atDesign({250, 240})));
    int coloured = 0, shades = 0;
    // A grid of 43 by 43 samples over the grey sprite. The first count catches colour left in
    // picture or background; the second counts samples unlike the background's corner, since one
    // flat grey would pass the first check alone.
    for (float x = 505; x < 800; x += 7)
        for (float y = 105; y < 400; y += 7) {
            Rgb c = shot.atDesign({x, y});
            coloured += grey(c) ? 0 : 1;
            shades += c.near(shot.atDesign({505, 105}), 6) ? 0 : 1;
        }
    EXPECT_EQ(coloured, 0) << "only greys";
    EXPECT_GT(shades, 100) << "the picture still shows, in greys";
}

TEST_F(PictureRendererTest, ABadgeSitsOverTheLowerRightCornerAndABackgroundCanStandAlone) {
    sprite("apple", 100, 100, 300, 300);
    sprite("apple_star", 500, 100, 300, 300);
    sprite("green_panel", 100, 600, 300, 100)->color = {1, 1, 1, 0.5f};
    Picture shot = shoot();
    const Rgb yellow{255, 200, 40};
    // design y goes up: the lower-right quarter of each
    EXPECT_LT(shot.count({250, 100, 150, 150}, yellow, 60), 50);
    EXPECT_GT(shot.count({650, 100, 150, 150}, yellow, 60), 1000) << "the star";
    EXPECT_LT(shot.count({510, 300, 100, 90}, yellow, 60), 50) << "not over the rest of the apple";
    // Two opposite ends of the panel are sampled to show that the colour fills the rect, and the
    // image's alpha of 0.5 must fade the background as it would a picture.
    EXPECT_TRUE(shot.atDesign({120, 620}).near(Rgb{32, 192, 64}.over(kBackdrop, 0.5f)));
    EXPECT_TRUE(shot.atDesign({380, 680}).near(Rgb{32, 192, 64}.over(kBackdrop, 0.5f)));
}

TEST_F(PictureRendererTest, ASpriteWithoutADrawablePictureIsItsNamedSwatch) {
    sprite("letter", 100, 100, 300, 300);   // the picture font has no "A"
    sprite("unknown", 500, 100, 300, 300);  // not in the table
    Picture shot = shoot();
    // Having an entry is not enough: "letter" is in the table, yet ends up with the colour made
    // from its name, just like the sprite with no entry.
    EXPECT_TRUE(shot.atDesign({130, 370}).near(Rgb::of(SpritePlaceholder::ColorFor("letter"))));
    EXPECT_TRUE(shot.atDesign({530, 370}).near(Rgb::of(SpritePlaceholder::ColorFor("unknown"))));
}

TEST_F(PictureRendererTest, AFilledOrTurnedSpriteShowsItsPictureWhereItsShapeLies) {
    auto* half = sprite("apple_on_blue", 100, 100, 400, 400);
    half->type = Image::Type::Filled;
    half->fillMethod = Image::FillMethod::Horizontal;
    half->setFillAmount(0.5f);
    auto* turned = sprite("apple_on_blue", 600, 1000, 300, 300);
    turned->transform().pivot = {0.5f, 0.5f};
    // Moving the pivot to the middle would shift the sprite, so the position moves by half its
    // size too: 600 + 150 and 1000 + 150. It then turns about its own centre.
    turned->transform().anchoredPosition = {750, 1150};
    turned->transform().localRotationZ = 45;
    Picture shot = shoot();
    EXPECT_GT(shot.distinctColours({100, 100, 200, 400}), 40u) << "the left half shows";
    // The cut is at 100 + 400 / 2 = 300; starting at 310 keeps the picture's blended edge out of
    // the count.
    EXPECT_EQ(shot.distinctColours({310, 100, 190, 400}), 1u) << "the right half is cut away";
    EXPECT_TRUE(shot.atDesign({350, 300}).near(kBackdrop));
    EXPECT_GT(shot.distinctColours({700, 1100, 100, 100}), 40u) << "a turned picture is drawn";
    // Turned by 45 degrees, the square reaches points whose two distances from the centre add up
    // to at most about 212. Here they are 145 + 145 = 290.
    EXPECT_TRUE(shot.atDesign({605, 1005}).near(kBackdrop))
        << "a corner of the upright rect, outside the turned one";
}

// The cache: a picture is scaled once for each size it is drawn at, and let go when not drawn for a while.
TEST(PictureCacheTest, APictureIsScaledOncePerSizeAndLetGoWhenNoLongerDrawn) {
    window_test::useOffscreenDriver();
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block makes the cache release its textures while the renderer that made them
        // still exists; SDL frees a renderer's textures along with it.
        FontLibrary fonts;
        PictureCache cache(renderer, fonts);
        SpritePicture apple{"🍎", "", std::nullopt, Color::white()};
        ASSERT_GT(cache.aspect(apple, false), 0.5f);
        SDL_Texture* a = cache.texture(apple, false, 64, 64);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(cache.texture(apple, false, 64, 64), a);
        EXPECT_NE(cache.texture(apple, false, 32, 32), a);
        EXPECT_NE(cache.texture(apple, true, 64, 64), a) << "greys are a picture of their own";
        // One each for 64 in colour, 32 in colour and 64 in grey; the repeated request added
        // nothing.
        EXPECT_EQ(cache.textures(), 3u);
        // Asking for a texture is what keeps it. The other two are idle for 200 frames here and
        // stay, then go during the next 200, so the limit lies between 200 and 400 frames and a
        // short absence costs no new scaling.
        for (int frame = 0; frame < 200; ++frame) {
            cache.texture(apple, false, 64, 64);
            cache.endFrame();
        }
        EXPECT_EQ(cache.textures(), 3u);
        for (int frame = 0; frame < 200; ++frame) {
            cache.texture(apple, false, 64, 64);
            cache.endFrame();
        }
        EXPECT_EQ(cache.textures(), 1u) << "only the one still drawn";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}

// Scaling in premultiplied colour: an opaque pixel beside clear ones keeps its colour as it thins out,
// and fine detail averages instead of being sampled away.
TEST(PictureCacheTest, ScalingKeepsEdgeColoursAndAveragesFineDetail) {
    PictureCache::Pixels edge{4, 1, {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    PictureCache::Pixels half = PictureCache::Resample(edge, 2, 1);
    ASSERT_EQ(half.rgba.size(), 8u);
    EXPECT_GT(half.rgba[3], 60);
    EXPECT_LT(half.rgba[3], 255);
    // In premultiplied form a red of 128 with alpha 128 is full red at half strength. Red below
    // alpha would mean that the clear pixels' black had leaked into the colour.
    EXPECT_EQ(half.rgba[0], half.rgba[3]) << "still pure red, only fainter";
    EXPECT_EQ(half.rgba[1], 0);

    PictureCache::Pixels stripes{64, 1, {}};
    for (int x = 0; x < 64; ++x) {
        const std::uint8_t v = x % 2 ? 255 : 0;
        stripes.rgba.insert(stripes.rgba.end(), {v, v, v, 255});
    }
    PictureCache::Pixels small = PictureCache::Resample(stripes, 4, 1);
    // Each result covers 64 / 4 = 16 stripes, 8 black and 8 white, which average to about 128.
    // Picking single pixels would give 0 or 255. The two end pixels, which lack neighbours on one
    // side, are not checked.
    for (int x = 1; x < 3; ++x) EXPECT_NEAR(small.rgba[static_cast<std::size_t>(x * 4)], 128, 12) << x;
    // A size of zero gives an empty picture instead of a division by it.
    EXPECT_TRUE(PictureCache::Resample(stripes, 0, 4).empty());
}
