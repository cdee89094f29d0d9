// What the capsule machine's mixer costs per frame while a draw plays: the physics step of its
// fourteen balls in the glass, each kicked from the trigger, and their objects following them.
#include <benchmark/benchmark.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "game/offers/GashaponUI.h"
#include "game/offers/TestGogo.h"
#include "game/scenes/GashaponScenes.h"

namespace {

engine::AppOptions quiet() {
    engine::AppOptions o;
    o.echoLog = false;
    return o;
}

void BM_MixerFrame(benchmark::State& state) {
    engine::App app(quiet());
    registerGashaponTemplates();
    engine::GameObject* machine = engine::Instantiate(engine::AssetCatalog::LoadTemplateBlocking(GashaponUI::kMachine));
    app.runFrames(1);
    auto* mixer = machine->child("Machine")->child(2)->GetComponent<TestGogo>();
    auto* world = machine->GetComponent<engine::PhysicsWorld2D>();
    mixer->WaitSeconds = 1e9f;  // mixes for as long as the benchmark runs
    mixer->Play = true;
    app.advance(1);  // the balls are flying
    const int before = world->steps();
    for (auto _ : state) app.frame(engine::App::kFrameSeconds);
    state.counters["steps/frame"] =
        static_cast<double>(world->steps() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
