#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/Text.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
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
const Color kRed{0.9f, 0.1f, 0.1f, 1};
const Color kBlue{0.1f, 0.2f, 0.9f, 1};
const Color kGreen{0.1f, 0.8f, 0.2f, 1};

Image* coloured(GameObject* go, Color c) {
    auto* img = go->GetComponent<Image>();
    img->color = c;
    return img;
}

float area(const std::vector<Vector2>& fan) {
    float a = 0;
    for (std::size_t i = 0; i < fan.size(); ++i) {
        Vector2 p = fan[i], q = fan[(i + 1) % fan.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) / 2;
}

// The centre of mass of a simple polygon.
Vector2 centroid(const std::vector<Vector2>& poly) {
    float a = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
        float cross = p.x * q.y - q.x * p.y;
        a += cross;
        cx += (p.x + q.x) * cross;
        cy += (p.y + q.y) * cross;
    }
    return {cx / (3 * a), cy / (3 * a)};
}
}  // namespace

TEST_F(WindowTest, ImagesShowInTheirColourInDrawOrder) {
    coloured(box("red", root, 100, 100, 400, 400), kRed);
    coloured(box("blue", root, 300, 300, 400, 400), kBlue);  // a later sibling: on top
    auto* under = box("under", root, 0, 1000, 400, 400);     // its own layer, sorted below the root's
    auto* layer = under->AddComponent<Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = -1;
    coloured(under, kGreen);
    coloured(box("over", root, 200, 1100, 400, 400), kRed);

    Picture shot = shoot();
    ASSERT_EQ(shot.width(), 1080);
    ASSERT_EQ(shot.height(), 1920);
    EXPECT_TRUE(shot.atDesign({200, 200}).near(Rgb::of(kRed)));
    EXPECT_TRUE(shot.atDesign({400, 400}).near(Rgb::of(kBlue)));
    EXPECT_TRUE(shot.atDesign({650, 650}).near(Rgb::of(kBlue)));
    EXPECT_TRUE(shot.atDesign({50, 50}).near(kBackdrop));
    EXPECT_TRUE(shot.atDesign({100, 1200}).near(Rgb::of(kGreen)));
    EXPECT_TRUE(shot.atDesign({300, 1200}).near(Rgb::of(kRed))) << "the root canvas draws over a lower layer";
}

TEST_F(WindowTest, AlphaOfColoursAndCanvasGroupsBlendsWithWhatIsBelow) {
    auto* faded = box("faded", root, 0, 0, 300, 300);
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    coloured(faded, Color::white());
    coloured(box("quarter", root, 400, 0, 300, 300), Color{1, 1, 1, 0.25f});
    auto* group = GameObject::Create("group", root);
    group->transform().StretchToParent();
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    coloured(box("both", group, 0, 400, 300, 300), Color{1, 1, 1, 0.5f});  // 0.5 of 0.5

    Picture shot = shoot();
    Rgb white{255, 255, 255};
    EXPECT_TRUE(shot.atDesign({150, 150}).near(white.over(kBackdrop, 0.5f))) << shot.atDesign({150, 150});
    EXPECT_TRUE(shot.atDesign({550, 150}).near(white.over(kBackdrop, 0.25f))) << shot.atDesign({550, 150});
    EXPECT_TRUE(shot.atDesign({150, 550}).near(white.over(kBackdrop, 0.25f))) << shot.atDesign({150, 550});
}

TEST_F(WindowTest, MasksClipWhatLiesBelowThem) {
    auto* view = box("viewport", root, 100, 1000, 300, 300);
    view->AddComponent<Mask>()->showMaskGraphic = false;
    coloured(box("row", view, 0, 100, 800, 100), kBlue);

    Picture shot = shoot();
    EXPECT_TRUE(shot.atDesign({150, 1150}).near(Rgb::of(kBlue)));
    EXPECT_TRUE(shot.atDesign({390, 1150}).near(Rgb::of(kBlue)));
    EXPECT_TRUE(shot.atDesign({450, 1150}).near(kBackdrop)) << "past the mask's edge";
    EXPECT_TRUE(shot.atDesign({150, 1050}).near(kBackdrop)) << "the mask's own graphic is hidden";
}

// The filled part of an image: its share of the rect and the side it starts from.
TEST_F(WindowTest, FillShapesCoverTheirAmountFromTheirOrigin) {
    auto* img = box("fill", root, 0, 0, 200, 200)->GetComponent<Image>();
    img->type = Image::Type::Filled;
    img->transform().pivot = {0.5f, 0.5f};  // local space centred on the rect
    img->transform().anchoredPosition = {100, 100};
    using M = Image::FillMethod;
    struct Case {
        M method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 centreOfFill;  // in the rect's local space, origin at its centre
    };
    const Case cases[] = {
        {M::Horizontal, 0, true, 0.25f, {-75, 0}},
        {M::Horizontal, 1, true, 0.25f, {75, 0}},
        {M::Vertical, 0, true, 0.5f, {0, -50}},
        {M::Vertical, 1, true, 0.5f, {0, 50}},
        {M::Radial360, 0, true, 0.25f, {-50, -50}},  // from the bottom, turning like a clock: bottom-left
        {M::Radial360, 0, false, 0.25f, {50, -50}},
        {M::Radial360, 2, true, 0.5f, {50, 0}},  // from the top, clockwise: the right half
        {M::Radial360, 1, true, 0.75f, {-100 / 6.0f, -100 / 6.0f}},  // all but the top-right quarter
        {M::Radial180, 0, true, 0.5f, {-50, 0}},                  // on the bottom edge: the left half first
        {M::Radial90, 0, true, 0.5f, {-100 / 3.0f, 100 / 3.0f}},  // from the bottom-left corner, top first
        {M::Radial90, 0, false, 1.0f, {0, 0}},
    };
    for (auto& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->setFillAmount(c.amount);
        auto fan = ScreenRenderer::FillShape(*img);
        std::string what = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin) + "/" +
                           std::to_string(c.amount);
        EXPECT_NEAR(area(fan), 200 * 200 * c.amount, 1.0f) << what;
        Vector2 at = centroid(fan);
        EXPECT_LT(Vector2::Distance(at, c.centreOfFill), 1.0f)
            << what << " fill around " << at.x << "," << at.y;
    }
    img->setFillAmount(0);
    EXPECT_TRUE(ScreenRenderer::FillShape(*img).empty());

    // and as drawn: a bar filled a quarter from the left
    img->fillMethod = M::Horizontal;
    img->fillOrigin = 0;
    img->setFillAmount(0.25f);
    img->color = kGreen;
    Picture shot = shoot();
    EXPECT_TRUE(shot.atDesign({20, 100}).near(Rgb::of(kGreen)));
    EXPECT_TRUE(shot.atDesign({80, 100}).near(kBackdrop));
}

TEST_F(WindowTest, SpritesShowAsLabelledSwatchesOfTheirOwnColour) {
    PictureTable::Install(std::make_shared<PictureTable>());  // no pictures: every sprite is its swatch
    auto* img = box("coin", root, 100, 100, 300, 300)->GetComponent<Image>();
    img->sprite = "icon_coin";
    auto* tinted = box("tinted", root, 500, 100, 300, 300)->GetComponent<Image>();
    tinted->sprite = "icon_coin";
    tinted->color = Color{0.5f, 0.5f, 0.5f, 1};

    Picture shot = shoot();
    Color swatch = SpritePlaceholder::ColorFor("icon_coin");
    EXPECT_TRUE(shot.atDesign({130, 370}).near(Rgb::of(swatch))) << shot.atDesign({130, 370});
    EXPECT_TRUE(shot.atDesign({530, 370}).near(Rgb::of(Color{swatch.r / 2, swatch.g / 2, swatch.b / 2})));
    // the name is written across its middle
    int swatchPixels = shot.count({100, 100, 300, 300}, Rgb::of(swatch));
    EXPECT_LT(swatchPixels, 300 * 300 - 500) << "no label drawn";
    EXPECT_GT(swatchPixels, 300 * 300 / 2);
}

TEST_F(WindowTest, TextsAreWrittenWhereTheirAlignmentPutsThem) {
    struct Case {
        TextAnchor anchor;
        Rect where;  // the part of the 800x300 rect at (100, y) the words must stay in
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, 150, 400, 150}},
        {TextAnchor::MiddleCenter, {200, 75, 400, 150}},
        {TextAnchor::LowerRight, {400, 0, 400, 150}},
    };
    Color ink{1, 0.85f, 0.2f, 1};
    float y = 100;
    std::vector<std::pair<Rect, Rect>> placed;
    for (auto& c : cases) {
        auto* go = place("text", root, 100, y, 800, 300);
        auto* t = go->AddComponent<Text>();
        t->text = "Hello <color=#ff0000>you</color>";
        t->fontSize = 60;
        t->alignment = c.anchor;
        t->color = ink;
        placed.push_back(
            {{100, y, 800, 300}, {100 + c.where.x, y + c.where.y, c.where.width, c.where.height}});
        y += 400;
    }
    auto* wide = place("wide", root, 100, 1400, 800, 200)->AddComponent<Text>();
    wide->text = "\xE6\xAF\x8F\xE6\x97\xA5\xE5\xA5\x96\xE5\x8A\xB1";  // 每日奖励: needs the CJK font
    wide->fontSize = 80;
    wide->alignment = TextAnchor::MiddleCenter;
    wide->color = ink;

    Picture shot = shoot();
    for (auto& [whole, part] : placed) {
        int all = shot.count(whole, Rgb::of(ink), 40);
        int inPart = shot.count(part, Rgb::of(ink), 40);
        EXPECT_GT(all, 300) << "the text is written";
        EXPECT_EQ(inPart, all) << "and only where its alignment puts it";
    }
    EXPECT_GT(shot.count({100, 1400, 800, 200}, Rgb::of(ink), 40), 1000);
}

// A typing effect writes the words still to come in a fully transparent colour: they draw nothing, and
// the words shown stand where the whole text puts them.
TEST_F(WindowTest, WordsInATransparentColourKeepTheirPlaceAndShowNothing) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Hello <color=#0000>world</color>", "Hello "},
        {"Hel<color=#ffffff00>lo <color=#ff0000>world</color> again</color>!", "Hel!"},  // nested
        {"Hello <color=#ff0000>world</color>", "Hello world"},                            // a colour shows
        {"Hello <color=#ff0000ff>world</color>", "Hello world"},
        {"Hello <color>world</color>", "Hello world"},
    };
    for (const auto& c : cases) {
        Text t;
        t.text = c.text;
        EXPECT_EQ(t.shownText(), c.shown) << c.text;
    }

    Color ink{1, 0.85f, 0.2f, 1};
    auto* typing = place("typing", root, 100, 400, 800, 400)->AddComponent<Text>();
    typing->text = "Hello <color=#0000>world, this line wraps onto a second and a third one</color>";
    typing->fontSize = 60;
    typing->alignment = TextAnchor::MiddleLeft;
    typing->color = ink;
    Picture shot = shoot();
    const Rect firstLine{100, 625, 800, 175};  // the first of the three lines the whole text takes
    EXPECT_GT(shot.count(firstLine, Rgb::of(ink), 40), 300) << "Hello is written where the whole text starts";
    EXPECT_EQ(shot.count({100, 400, 800, 215}, Rgb::of(ink), 40), 0) << "not in the middle, and nothing of the rest";
    EXPECT_EQ(shot.count({500, 625, 400, 175}, Rgb::of(ink), 40), 0);
}

// A text that types out letter by letter: every letter shown stands where the whole text will have it,
// so a word cut at a line's end starts on the line it ends on, and a centred or right-aligned line does
// not slide while it grows.
TEST_F(WindowTest, ATypedTextShowsEachLetterWhereTheWholeTextPutsIt) {
    const std::string whole = "Every badge over a piece of furniture is a task: bring what it asks for.";
    const Color ink{1, 0.85f, 0.2f, 1};
    auto* typing = place("typing", root, 100, 700, 700, 500)->AddComponent<Text>();
    typing->fontSize = 60;
    typing->color = ink;
    for (TextAnchor anchor : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
        typing->alignment = anchor;
        typing->text = whole;
        const Picture all = shoot("whole.png");
        // cut inside words: on the first line, the second, and after the "i" of "it", which has room at
        // the third line's end but stands on the fourth
        for (std::size_t typed : {3, 14, 30, 61, 69}) {
            typing->text = whole.substr(0, typed) + "<color=#0000>" + whole.substr(typed) + "</color>";
            const Picture part = shoot("typed.png");
            int inked = 0, astray = 0;
            for (int y = 1920 - 1300; y < 1920 - 600; ++y)  // the rect and around it, in window pixels
                for (int x = 0; x < 900; ++x)
                    if (part.at(x, y).near(Rgb::of(ink), 40)) {
                        ++inked;
                        if (!all.at(x, y).near(Rgb::of(ink), 80)) ++astray;
                    }
            EXPECT_GT(inked, 50) << whole.substr(0, typed);
            EXPECT_EQ(astray, 0) << "typed so far: \"" << whole.substr(0, typed) << "\", aligned "
                                 << static_cast<int>(anchor);
        }
    }
}

// A counter's number in a box narrower than it is at its size: a best-fit text stays on one line
// inside the box, smaller; a plain one wraps out of it.
TEST_F(WindowTest, ABestFitTextStaysOnOneLineInsideItsRect) {
    Color ink{1, 0.85f, 0.2f, 1};
    auto number = [&](const char* name, float y, bool fit) {
        auto* t = place(name, root, 300, y, 124, 70)->AddComponent<Text>();
        t->text = "10000";
        t->fontSize = 44;
        t->alignment = TextAnchor::MiddleCenter;
        t->color = ink;
        t->bestFit = fit;
    };
    number("fitted", 1200, true);
    number("plain", 400, false);
    Picture shot = shoot();
    const int fitted = shot.count({0, 1000, 1080, 470}, Rgb::of(ink), 40);
    EXPECT_GT(fitted, 150) << "the number is written";
    EXPECT_EQ(shot.count({300, 1200, 124, 70}, Rgb::of(ink), 40), fitted) << "and only inside its rect";
    const int plain = shot.count({0, 200, 1080, 470}, Rgb::of(ink), 40);
    EXPECT_LT(shot.count({300, 400, 124, 70}, Rgb::of(ink), 40), plain) << "a plain text wraps out of it";
}

// A card's title longer than the lines its rect has room for: a best-fit text wraps inside the rect,
// smaller; a plain one runs out of it over what lies around.
TEST_F(WindowTest, ABestFitTextWrapsInsideARectOfSeveralLines) {
    Color ink{1, 0.85f, 0.2f, 1};
    auto title = [&](const char* name, float y, bool shrink) {
        auto* t = place(name, root, 300, y, 384, 112)->AddComponent<Text>();
        t->text = "Bring two splinters and a nail";
        t->fontSize = 44;
        t->alignment = TextAnchor::MiddleLeft;
        t->color = ink;
        t->bestFit = shrink;
    };
    title("fitted", 1200, true);
    title("plain", 400, false);
    Picture shot = shoot();
    const int fitted = shot.count({0, 1000, 1080, 520}, Rgb::of(ink), 40);
    EXPECT_GT(fitted, 300) << "the title is written";
    EXPECT_EQ(shot.count({300, 1200, 384, 112}, Rgb::of(ink), 40), fitted) << "and only inside its rect";
    // on two lines, not as one line small enough to fit the width: ink in the rect's top and bottom quarters
    EXPECT_GT(shot.count({300, 1200, 384, 28}, Rgb::of(ink), 40), 20) << "a second line";
    EXPECT_GT(shot.count({300, 1284, 384, 28}, Rgb::of(ink), 40), 20) << "a first line";
    const int plain = shot.count({0, 200, 1080, 520}, Rgb::of(ink), 40);
    EXPECT_LT(shot.count({300, 400, 384, 112}, Rgb::of(ink), 40), plain) << "a plain text runs out of it";
}

TEST_F(WindowTest, TweensShowWhereTheyHaveGotTo) {
    auto* mover = coloured(box("mover", root, 0, 0, 100, 100), kRed)->gameObject();
    Tween::Move(mover, Vector3(1000, 50, 0), 1.0f).SetEase(Ease::Linear);
    app.runFrames(30);
    Picture half = shoot("half.png");
    float x = mover->transform().position().x;
    EXPECT_GT(x, 400);
    EXPECT_LT(x, 600);
    EXPECT_TRUE(half.atDesign({x, 50}).near(Rgb::of(kRed)));
    EXPECT_TRUE(half.atDesign({20, 50}).near(kBackdrop)) << "it left its start";
}

TEST_F(WindowTest, PressedAndDisabledControlsAreTinted) {
    int clicks = 0;
    auto* pressed = button("pressed", root, 100, 100, 300, 200, clicks);
    pressed->targetGraphic = pressed->GetComponent<Image>();
    auto* off = button("off", root, 500, 100, 300, 200, clicks);
    off->interactable = false;
    Input::PressPointer({250, 200});
    app.runFrames(1);
    ASSERT_TRUE(pressed->isPointerDown());

    Picture shot = shoot();
    Rgb dimmed{199, 199, 199};
    EXPECT_TRUE(shot.atDesign({250, 150}).near(dimmed)) << shot.atDesign({250, 150});
    EXPECT_TRUE(shot.atDesign({650, 150}).near(dimmed.over(kBackdrop, 0.5f))) << shot.atDesign({650, 150});
    Input::ReleasePointer({250, 200});
    app.runFrames(1);
    EXPECT_TRUE(shoot("after.png").atDesign({250, 150}).near({255, 255, 255}));
}

TEST_F(WindowTest, AWindowOfOtherProportionsShowsTheWholeCanvasBetweenBars) {
    coloured(box("corner", root, 0, 0, 100, 100), kRed);
    coloured(box("top", root, 980, 1820, 100, 100), kBlue);
    openWindow(1000, 960);
    Picture shot = shoot();
    ASSERT_EQ(shot.width(), 1000);
    ASSERT_EQ(shot.height(), 960);
    EXPECT_EQ(shot.at(100, 480), (Rgb{0, 0, 0})) << "a bar";
    EXPECT_TRUE(shot.at(235, 955).near(Rgb::of(kRed))) << "bottom-left of the canvas";
    EXPECT_TRUE(shot.at(765, 5).near(Rgb::of(kBlue))) << "top-right of the canvas";
    EXPECT_TRUE(shot.at(500, 480).near(kBackdrop));
}
