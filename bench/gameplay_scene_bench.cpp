// The gameplay scene: how long it takes from the load to the vehicle input canvas being ready,
// and what a frame of the built scene costs.
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>

namespace {

bool inputCanvasReady() {
    GameManager* hub = GameManager::_instance.get();
    return hub && hub->jeepInput && hub->LoadingImage && !hub->LoadingImage->activeSelf();
}

void startGameplay(engine::Runtime& runtime, ModeSelection::GameModes mode) {
    resetHandOverValues();
    ModeSelection::Modes = mode;
    runtime.loadSceneNow(0);
    runtime.loadSceneNow(content::kGameplayScene);
}

// Wall time and frames from loading the gameplay scene to the input canvas being ready.
void BM_GameplaySceneReady(benchmark::State& state) {
    const auto mode = static_cast<ModeSelection::GameModes>(state.range(0));
    double frames = 0;
    for (auto _ : state) {
        engine::Runtime runtime;
        content::registerContent(runtime);
        int n = 0;
        const auto start = std::chrono::steady_clock::now();
        startGameplay(runtime, mode);
        while (!inputCanvasReady() && n < 120) {
            runtime.step(1.0f / 60.0f);
            ++n;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        frames = n;
        state.PauseTiming();
        runtime.navMesh();  // let the background build finish outside the measured time
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_GameplaySceneReady)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame of the built gameplay scene (car, character, horse, canvases, physics).
void BM_GameplayFrame(benchmark::State& state) {
    engine::Runtime runtime;
    content::registerContent(runtime);
    startGameplay(runtime, static_cast<ModeSelection::GameModes>(state.range(0)));
    runtime.stepFor(3.0f);
    for (auto _ : state) runtime.step(1.0f / 60.0f);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_GameplayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
