#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/DataAssets.h"
#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "engine/device/Clocks.h"
#include "engine/window/Window.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/progression/Furniture.h"
#include "game/progression/Task.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/engine/window/WindowTestSupport.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PlayerBot.h"
#include "tests/support/UiInput.h"

namespace {

using window_test::Picture;
using window_test::Rgb;

class PictureScreenTest : public testing_support::GameFixture {
protected:
    void SetUp() override { window_test::useOffscreenDriver(); }
    void TearDown() override {
        window.reset();
        GameFixture::TearDown();
    }
    Picture shoot(const std::string& name, bool pictures = true) {
        window = std::make_unique<engine::Window>();
        engine::Window::Options options;
        options.offscreen = true;
        options.pictures = pictures;
        EXPECT_TRUE(window->open(options));
        window->render();
        const std::string path = dir.file(name);
        EXPECT_TRUE(window->saveScreenshot(path));
        window_test::keepForReview(path);
        return Picture::Load(path);
    }
    static engine::Rect rectOf(const engine::GameObject& go) { return go.transform().worldRect(); }
    // The slot of the first story task: the room's armchair.
    static Furniture* firstSlot() {
        Task* task = engine::DataAssets::Load<Task>("TasksB/1_Task_1_1");
        return task ? task->furniture.get() : nullptr;
    }
    std::unique_ptr<engine::Window> window;
};

// A swatch is one colour with its name written on it; a picture is the colours of its emoji.
constexpr std::size_t kManyColours = 150;

// Pixels of the rect, on a grid, that are not a shade of grey.
int colouredPixels(const Picture& shot, engine::Rect r) {
    int n = 0;
    for (float x = r.xMin() + 4; x < r.xMax(); x += 9)
        for (float y = r.yMin() + 4; y < r.yMax(); y += 9) {
            Rgb c = shot.atDesign({x, y});
            n += std::abs(c.r - c.g) > 12 || std::abs(c.g - c.b) > 12 ? 1 : 0;
        }
    return n;
}

TEST_F(PictureScreenTest, ChipsOnTheBoardAreDrawnAsPicturesWithTheirCovers) {
    boot();
    UIController::instance()->showScreen("GameUI");
    app->advance(1);
    Chip* open = nullptr;
    Chip* webbed = nullptr;
    for (const auto& ref : ItemsController::chips()) {
        Chip* chip = ref.get();
        if (!chip || !chip->inField()) continue;
        if (!open && chip->trash() == 0 && !chip->item->isSource) open = chip;
        if (!webbed && chip->trash() == 1) webbed = chip;
    }
    ASSERT_TRUE(open && webbed) << "the first board holds open and webbed chips";
    const engine::Rect cell = rectOf(*open->gameObject());
    Picture shot = shoot("board.png");
    Picture swatches = shoot("board-swatches.png", false);
    EXPECT_GT(shot.distinctColours(cell), kManyColours) << open->item->id << " is a picture";
    EXPECT_LT(swatches.distinctColours(cell), kManyColours) << "the same chip as a swatch";

    // the web over the picture, which is drawn in greys beneath it
    ASSERT_TRUE(webbed->icon->greyscale);
    EXPECT_GT(shot.distinctColours(rectOf(*webbed->gameObject())), 40u);
}

// A recharging source's marker says what it is at every point of the recharge: a stopwatch, veiled as
// far as the time still to run, never a plain box (nearly recharged, the veil is all but gone).
TEST_F(PictureScreenTest, ARechargingSourceShowsItsTimerAtEveryPointOfTheRecharge) {
    boot();
    UIController::instance()->showScreen("GameUI");
    app->advance(1);
    Chip* source = nullptr;
    for (const auto& ref : ItemsController::chips()) {
        Chip* chip = ref.get();
        if (chip && chip->inField() && chip->trash() == 0 && chip->item->isSource && chip->item->rechargeDuration > 60)
            source = source ? source : chip;
    }
    ASSERT_NE(source, nullptr) << "the first board holds a source";
    const double recharge = source->item->rechargeDuration;
    struct Case {
        const char* name;
        double run;  // seconds of the recharge gone by
    };
    for (const Case c :
         {Case{"just-emptied", 1}, Case{"halfway", recharge / 2}, Case{"nearly-recharged", recharge - 15}}) {
        SCOPED_TRACE(c.name);
        source->dropsLeft(1);
        source->updateView();  // ready: the marker's timer stops
        source->dropsLeft(0);
        source->lastDropTime(engine::Clocks::Now().AddSeconds(-c.run));
        source->updateView();
        app->runFrames(1);
        ASSERT_TRUE(source->rechargeTimerIcon->activeInHierarchy());
        Picture shot = shoot(std::string("recharge-") + c.name + ".png");
        EXPECT_GT(shot.distinctColours(rectOf(*source->rechargeTimerIcon)), 40u) << "a picture, not a plain box";
    }
}

TEST_F(PictureScreenTest, FurnitureIsDrawnOldAndGreyedThenInTheColoursOfItsVariant) {
    boot();
    app->advance(1);
    Furniture* slot = firstSlot();
    ASSERT_NE(slot, nullptr);
    const engine::Rect place = rectOf(*slot->gameObject());
    Picture old = shoot("room-old.png");
    EXPECT_GT(old.distinctColours(place), 40u) << "the old piece is a picture";
    const int coloured = colouredPixels(old, place);
    Task* task = engine::DataAssets::Load<Task>("TasksB/1_Task_1_1");
    testing_support::PlayerBot bot(*app);
    ASSERT_TRUE(bot.playUntil([&] { return task->completed(); }, 400)) << bot.lastAction();
    // the style popup that follows: its first style, as it offers
    if (Popup* styles = UIController::popups().find("VariantsPopup");
        styles && styles->gameObject()->activeSelf())
        testing_support::tapObject(*app, styles->gameObject()->child("Tween/SelectButton"));
    app->advance(3);
    ASSERT_FALSE(UIController::popups().find("VariantsPopup")->gameObject()->activeSelf());
    Picture placed = shoot("room-placed.png");
    EXPECT_GT(placed.distinctColours(place), kManyColours) << "the new piece in its colours";
    EXPECT_GT(colouredPixels(placed, place), coloured + 200) << "greyed before, coloured after";
}

}  // namespace
