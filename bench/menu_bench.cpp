// The menu scene: how long it takes from the load to the main panel answering taps, and what a
// frame of the idle menu costs (the orbit camera coasting, the daily-reward timers counting).
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "game/menu/ui_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Wall time from asking for the menu to its first frame having run (the controller started,
// coins and title shown, the music playing).
void BM_MenuSceneReady(benchmark::State& state) {
    for (auto _ : state) {
        engine::Runtime runtime;
        content::registerContent(runtime);
        const auto start = std::chrono::steady_clock::now();
        runtime.loadSceneNow(0);
        runtime.step(1.0f / 60.0f);
        const auto end = std::chrono::steady_clock::now();
        if (!UIManager::Instance) state.SkipWithError("the menu did not start");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_MenuSceneReady)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame of the menu on its main panel, the camera turning after a swipe.
void BM_MenuFrame(benchmark::State& state) {
    engine::Runtime runtime;
    content::registerContent(runtime);
    runtime.loadSceneNow(0);
    runtime.stepFor(1.0f);
    UIManager::Instance->MyCamera->velocityX = 5.0f;
    for (auto _ : state) runtime.step(1.0f / 60.0f);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
