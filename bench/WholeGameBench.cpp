// The whole sample game played from a fresh save into the second replay round by the tests' player,
// through taps, drags and waiting: its frames, the time it played, how much faster than a person it
// plays (played seconds per second of the run), its total time and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "bench/BenchGame.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "game/progression/TasksController.h"
#include "tests/support/PlayerBot.h"

namespace {

void WholeGame(benchmark::State& state) {
    long frames = 0;
    long steps = 0;
    double played = 0;
    double wall = 0;
    bool finished = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench_support::BenchGame game(/*newPlayer=*/true);
        testing_support::PlayerBot bot(*game.app);
        finished =
            game.booted() && bot.playUntil([] { return TasksController::round() >= 3; }, 20000) && finished;
        frames += engine::Time::frameCount();
        played += engine::App::current().timeState().unscaledTime;
        steps += bot.steps();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (!finished) state.SkipWithError("the player got stuck before the second replay round");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    using Counter = benchmark::Counter;
    state.counters["frames"] = Counter(static_cast<double>(frames), Counter::kAvgIterations);
    state.counters["decisions"] = Counter(static_cast<double>(steps), Counter::kAvgIterations);
    state.counters["played_min"] = Counter(played / 60, Counter::kAvgIterations);
    state.counters["speed_x"] = wall > 0 ? played / wall : 0;
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(WholeGame)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
