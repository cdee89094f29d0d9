// The whole sample game played from a fresh save into the second replay round by the tests' player,
// through taps, drags and waiting: its frames, its total time and the process's peak memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/progression/TasksController.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/PlayerBot.h"

namespace {

void WholeGame(benchmark::State& state) {
    long frames = 0;
    long steps = 0;
    bool finished = true;
    for (auto _ : state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "whole-game-bench-XXXXXX").string();
        const std::string dir = mkdtemp(pattern.data()) ? pattern : "";
        {
            engine::AppOptions options;
            options.savePath = dir.empty() ? "" : (std::filesystem::path(dir) / "save.db").string();
            options.echoLog = false;
            engine::App app(options);
            registerGameScenes(app.scenes());
            engine::SceneManager::LoadScene(0);
            for (int i = 0; i < 600; ++i) {
                auto* scene = engine::SceneManager::GetActiveScene();
                if (scene && scene->name() == "0_Main" && !app.scenes().hasPending()) break;
                app.runFrames(1);
            }
            app.advance(2);
            testing_support::PlayerBot bot(app);
            finished = bot.playUntil([] { return TasksController::round() >= 3; }, 20000) && finished;
            frames += engine::Time::frameCount();
            steps += bot.steps();
        }
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    if (!finished) state.SkipWithError("the player got stuck before the second replay round");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["decisions"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(WholeGame)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
