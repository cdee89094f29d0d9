// What one frame's tween step costs with many tweens live: every object of a full board and its
// popups pulsing at once is a few hundred; 10 000 leaves a wide margin.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

engine::AppOptions quiet() {
    engine::AppOptions o;
    o.echoLog = false;
    return o;
}

void BM_AdvanceTweens(benchmark::State& state) {
    engine::App app(quiet());
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* go = engine::GameObject::Create("chip");
        // endless, so the same tweens are stepped every frame
        engine::Tween::Scale(go, 1.1f, 1.0f)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetDelay(static_cast<float>(i % 7) * 0.01f);
    }
    for (auto _ : state) app.frame(engine::App::kFrameSeconds);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["live"] = static_cast<double>(engine::TweenManager::instance().activeCount());
}
BENCHMARK(BM_AdvanceTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Short tweens that end and are replaced from their own callbacks, as pulses and flights do.
void BM_ChurnTweens(benchmark::State& state) {
    engine::App app(quiet());
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < count; ++i) objects.push_back(engine::GameObject::Create("chip"));
    struct Restarter {
        static void run(engine::GameObject* go) {
            engine::Tween::Move(go, {10, 0, 0}, 0.05f).OnComplete([go] {
                go->transform().setPosition({0, 0, 0});
                run(go);
            });
        }
    };
    for (auto* go : objects) Restarter::run(go);
    for (auto _ : state) app.frame(engine::App::kFrameSeconds);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ChurnTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
