/*
 * Boots the game for a benchmark on a save in its own temp folder. The constructor settles consent
 * and the tutorial before scene 0 loads, then runs frames until the main scene is active. The
 * other methods work on that running App and folder, and the destructor takes both away.
 */
#include "bench/BenchGame.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/core/SceneManager.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/EarlierRun.h"

namespace bench_support {

BenchGame::BenchGame(bool newPlayer) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mergegame-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    engine::AppOptions options;
    options.savePath = dir_.empty() ? "" : (std::filesystem::path(dir_) / "save.db").string();
    options.echoLog = false;
    app = std::make_unique<engine::App>(options);
    testing_support::giveConsent(*app);
    if (!newPlayer) testing_support::skipTutorial(*app);
    registerGameScenes(app->scenes());
    engine::SceneManager::LoadScene(0);
    // The test comes before each frame, so none is run once the scene is up. A boot that does not
    // finish within 600 frames leaves booted_ false instead of hanging.
    for (int i = 0; i < 600 && !booted_; ++i) {
        auto* scene = engine::SceneManager::GetActiveScene();
        booted_ = scene && scene->name() == "0_Main" && !app->scenes().hasPending();
        if (!booted_) app->runFrames(1);
    }
    if (booted_) app->advance(2);  // the screen the game opens with is up
}

BenchGame::~BenchGame() {
    // The App is destroyed first, so it is gone before the folder holding its save is deleted.
    app.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

bool BenchGame::showScreen(const std::string& name) {
    Popup* screen = UIController::screens()[name];
    if (!screen) return false;
    screen->showScreen_();
    app->runFrames(2);
    return screen->gameObject()->activeInHierarchy();
}

long long BenchGame::saveBytes() const {
    if (dir_.empty()) return 0;
    long long total = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
        if (entry.is_regular_file(ec)) total += static_cast<long long>(entry.file_size(ec));
    return total;
}

}  // namespace bench_support
