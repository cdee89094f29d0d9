#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/toolkit/GComponent.h"
#include "tests/support/GameFixture.h"

namespace minigames_test {

// The game booted with the mini-games open (22 tasks done) and its first room shown; the player
// opens the menu and the games from the room screen and plays them by touch.
class MiniGamesTest : public testing_support::GameFixture {
protected:
    void SetUp() override;

    static constexpr const char* kMenu = "ui://ADPlayUI/ADPlayMainUI";
    static constexpr const char* k2D = "ui://ADPlayUI/ADPlayUI2D";
    static constexpr const char* k3D = "ui://ADPlayUI/ADPlayUI";
    static constexpr const char* kMerge = "ui://ADPlayUI/ADPlayUI3";

    // Waits for the room to be shown after a boot.
    void waitForRoom();
    // The room screen's mini-game button, tapped; then, with a menu button's name, that button.
    void openMenu();
    void openGame(const char* button);
    // Runs frames until done() holds, at most `seconds` of game time; false when it never did.
    bool runUntil(const std::function<bool()>& done, double seconds);

    static engine::GComponent* window(const char* url);
    static engine::GObject* child(engine::GObject* from, const std::string& path);
    static engine::GameObject* roomView();
    // The screen point (origin bottom-left) of a point of a toolkit object's own space.
    static engine::Vector2 screenPoint(const engine::GObject& o, engine::Vector2 local);
    // A finger down on the object's centre, moved by `by` screen pixels in `frames` steps, then up.
    void swipe(const engine::GObject* o, engine::Vector2 by, int frames = 6);
    static float now();
    // The selected page of a toolkit component's controller; -1 without one.
    static int pageOf(engine::GObject* o, const char* controller);
};

}  // namespace minigames_test
