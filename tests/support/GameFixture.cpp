/*
 * Builds and drives the game App that tests run against: an earlier run's prefs go into the save,
 * the scenes are registered and scene 0 is requested, then frames run until the wanted scene is
 * active.
 */
#include "tests/support/GameFixture.h"

#include <algorithm>
#include <random>

#include "engine/core/SceneManager.h"
#include "game/progression/TutorialController.h"
#include "game/scenes/GameScenes.h"

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        // create_directory returns false when the folder already exists, so a name clash draws new
        // numbers.
        auto p = base / ("mergegame-test-" + std::to_string(rd()) + std::to_string(rd()));
        if (std::filesystem::create_directory(p)) {
            path_ = p;
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

engine::AppOptions quietOptions(const std::string& savePath) {
    engine::AppOptions o;
    o.savePath = savePath;
    o.echoLog = std::getenv("MERGE_TEST_LOG") != nullptr;
    return o;
}

void tutorialStandsAt(const TutorialStep& step) {
    TutorialController* tutorial = TutorialController::instance();
    if (!tutorial) return;
    // Blank steps pad the list so that `step` lands on the current index: at step 3, indexes 0 to
    // 2 are blank and `step` is index 3.
    tutorial->steps.assign(static_cast<std::size_t>(std::max(0, TutorialController::currentStep())), TutorialStep{});
    tutorial->steps.push_back(step);
}

engine::App& GameFixture::start() {
    // The old App must be gone first, since make_unique would build the new one beside it on the
    // same save.
    app.reset();
    app = std::make_unique<engine::App>(quietOptions(savePath));
    // Only a missing key is filled in, so a restart keeps what the run itself saved.
    if (consented && !app->prefs().HasKey("PRIVACY_CONFIRMED")) giveConsent(*app);
    if (tutorialDone && !app->prefs().HasKey("TUTORIAL_STEP")) skipTutorial(*app);
    registerGameScenes(app->scenes());
    engine::SceneManager::LoadScene(0);
    return *app;
}

bool GameFixture::runUntilScene(const std::string& name, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        auto* active = engine::SceneManager::GetActiveScene();
        if (active && active->name() == name && !app->scenes().hasPending()) return true;
        app->runFrames(1);
    }
    return false;
}

engine::App& GameFixture::boot() {
    start();
    EXPECT_TRUE(runUntilScene("0_Main"));
    return *app;
}

engine::App& GameFixture::restart() {
    app.reset();
    return boot();
}

}  // namespace testing_support
