// What one frame of the main scene costs while the player does nothing: the room screen or the board
// shown, as it boots on a fresh save, and the same with 10 000 extra objects that have no work, which
// an idle frame should not notice. Besides the mean, the median and 99th percentile of the frames' CPU
// time (the thread's own, so a busy machine does not count against it).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace {

// A component that only holds data, as most of a scene's do.
class Holder : public engine::Behaviour {
public:
    int value = 0;
};

// count objects, a hundred to a parent, each with a component that has nothing to do every frame.
void addIdleObjects(int count) {
    engine::GameObject* root = engine::GameObject::Create("IdleObjects");
    engine::GameObject* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) parent = engine::GameObject::Create("Group", root);
        engine::GameObject::Create("Idle", parent)->AddComponent<Holder>()->value = i;
    }
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_IdleFrame(benchmark::State& state) {
    const bool board = state.range(0) != 0;
    const int extra = static_cast<int>(state.range(1));
    bench_support::BenchGame game;
    if (!game.booted() || !game.showScreen(board ? "GameUI" : "RoomUI")) {
        state.SkipWithError("the main scene did not come up");
        return;
    }
    game.app->advance(10);  // the screen's slides and the first popups' timers are over
    if (extra > 0) addIdleObjects(extra);
    game.app->advance(1);
    std::vector<double> frames;
    frames.reserve(1 << 16);
    for (auto _ : state) {
        const double start = threadSeconds();
        game.app->frame(engine::App::kFrameSeconds);
        frames.push_back(threadSeconds() - start);
    }
    std::sort(frames.begin(), frames.end());
    auto percentile = [&](double p) {
        return frames.empty() ? 0.0
                              : frames[static_cast<std::size_t>(p * static_cast<double>(frames.size() - 1))];
    };
    state.counters["median_ms"] = percentile(0.5) * 1e3;
    state.counters["p99_ms"] = percentile(0.99) * 1e3;
}
BENCHMARK(BM_IdleFrame)
    ->ArgNames({"board", "extra"})
    ->ArgsProduct({{0, 1}, {0, 10000}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2);

}  // namespace
