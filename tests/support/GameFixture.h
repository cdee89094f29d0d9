#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "game/progression/TutorialStep.h"
#include "tests/support/EarlierRun.h"

namespace testing_support {

// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

engine::AppOptions quietOptions(const std::string& savePath = "");

// The gates of a running tutorial without its screens: the step list of the scene's controller becomes
// one that stands at `step` (the run's current step), which nothing shows. An empty list ends it.
void tutorialStandsAt(const TutorialStep& step);

// Boots the game on a fresh save in a temporary folder. `start()` makes the App with the game's scenes
// registered, so a test can script the stand-ins before the first frame; `boot()` then runs frames
// until the main scene is up.
class GameFixture : public ::testing::Test {
protected:
    void TearDown() override { app.reset(); }

    engine::App& start();
    // Runs frames until the active scene is the named one; false after maxFrames.
    bool runUntilScene(const std::string& name, int maxFrames = 600);
    // start() then runUntilScene("0_Main").
    engine::App& boot();
    // Ends the App (saving on the way out) and starts a new one on the same save.
    engine::App& restart();
    void stop() { app.reset(); }

    TempDir dir;
    std::string savePath = dir.file("save.db");
    // The save has the privacy consent of an earlier run, so the consent popup stays shut; the tests of
    // the consent itself clear this before start() and play the popup.
    bool consented = true;
    // Likewise the tutorial is done; the tests of the tutorial, and the games played from the very
    // start, clear this before start().
    bool tutorialDone = true;
    std::unique_ptr<engine::App> app;
};

}  // namespace testing_support
