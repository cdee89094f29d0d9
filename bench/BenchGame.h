#pragma once
#include <memory>
#include <string>

#include "engine/core/App.h"

namespace bench_support {

// The game booted on a fresh save in a temp folder (removed with it), run until the main scene is up.
// The player agreed to the privacy terms earlier; the tutorial is done too unless `newPlayer` asks for
// it to lead the game.
class BenchGame {
public:
    explicit BenchGame(bool newPlayer = false);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // The main scene came up, and the screen it opens with.
    bool booted() const { return booted_; }
    // Shows one of the two screens ("RoomUI", "GameUI") without the splash fade; false if it is not up.
    bool showScreen(const std::string& name);
    // The save file's size on disk, its write-ahead log included.
    long long saveBytes() const;

    std::unique_ptr<engine::App> app;

private:
    std::string dir_;
    bool booted_ = false;
};

}  // namespace bench_support
