/*
 * Supplies the steps the mini-game tests share: booting to a shown room, opening the menu or a
 * game, waiting frame by frame, and swiping. SetUp must finish before the helpers are used, since
 * openMenu taps a button of the room screen. Several lookups give null or -1 when nothing is
 * found, which lets a wait condition poll until it appears.
 */
#include "tests/game/minigames/MiniGamesFixture.h"

#include "engine/canvas/Button.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GRoot.h"
#include "game/progression/RoomController.h"
#include "game/progression/RoomUI.h"
#include "tests/support/PackageWindows.h"
#include "tests/support/UiInput.h"

namespace minigames_test {

void MiniGamesTest::SetUp() {
    boot();
    app->prefs().SetInt("taskTotalNum", 22);
    waitForRoom();
}

void MiniGamesTest::waitForRoom() {
    ASSERT_TRUE(runUntil(
        [] {
            // Screen and room may not exist in the first frames, so each is tested before use.
            RoomUI* screen = RoomUI::instance();
            engine::GameObject* room = roomView();
            return screen && screen->gameObject()->activeInHierarchy() && room && room->activeInHierarchy() &&
                   !RoomController::opening();
        },
        20))
        << "the first room never showed";
    app->advance(1);  // the edge panels have slid in
}

bool MiniGamesTest::runUntil(const std::function<bool()>& done, double seconds) {
    // Counts 60 frames to the second, so 2 seconds give at most 120. The condition is tested
    // before each frame and once after the last, so a change made by the final frame still counts.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        app->runFrames(1);
    }
    return done();
}

void MiniGamesTest::openMenu() {
    ASSERT_TRUE(testing_support::tapObject(*app, RoomUI::instance()->_ADPlayButton->gameObject()));
    ASSERT_TRUE(runUntil([] { return window(kMenu) != nullptr; }, 2)) << "no menu";
}

void MiniGamesTest::openGame(const char* button) {
    openMenu();
    // Does not wait for the game's window; a caller that needs it can use runUntil.
    ASSERT_TRUE(testing_support::tapGObject(*app, window(kMenu)->GetChild(button)));
}

engine::GComponent* MiniGamesTest::window(const char* url) {
    return testing_support::openWindow(url);
}

engine::GObject* MiniGamesTest::child(engine::GObject* from, const std::string& path) {
    return testing_support::childAt(from, path);
}

engine::GameObject* MiniGamesTest::roomView() {
    RoomController* rooms = RoomController::instance();
    return rooms ? rooms->roomTr() : nullptr;
}

engine::Vector2 MiniGamesTest::screenPoint(const engine::GObject& o, engine::Vector2 local) {
    engine::Vector2 stage = o.LocalToGlobal(local);
    float k = engine::GRoot::contentScaleFactor();
    // Stage y runs down and screen y up, hence the flip: with height 1000 and factor 2, stage
    // (100, 50) becomes (200, 900).
    return {stage.x * k, static_cast<float>(engine::Screen::height()) - stage.y * k};
}

void MiniGamesTest::swipe(const engine::GObject* o, engine::Vector2 by, int frames) {
    ASSERT_NE(o, nullptr);
    engine::Vector2 from = testing_support::screenCentreOf(*o);
    testing_support::drag(*app, from, from + by, frames);
}

int MiniGamesTest::pageOf(engine::GObject* o, const char* controller) {
    engine::Controller* c = o && o->asCom() ? o->asCom()->GetController(controller) : nullptr;
    return c ? c->selectedIndex() : -1;
}

float MiniGamesTest::now() {
    return engine::Time::time();
}

}  // namespace minigames_test
