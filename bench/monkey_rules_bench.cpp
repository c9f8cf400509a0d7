// What the random player's rules cost a frame: RuleBook::afterFrame alone (the frame it follows
// is stepped outside the timing), driving in the open world, in a story mission and in the menu.
// "worst_us" is the dearest single call: a rule that looks only every few frames lands there.
#include "app/monkey_rules.h"
#include "seated_in_the_open_world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

void timeRules(benchmark::State& state, engine::Runtime& runtime) {
    app::RuleBook book(runtime);
    double worst = 0.0;
    for (auto _ : state) {
        runtime.step(bench::kFrame);
        const auto start = std::chrono::steady_clock::now();
        book.afterFrame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_us"] = worst * 1e6;
    if (book.broken()) state.SkipWithError((book.broken()->rule + ": " + book.broken()->detail).c_str());
}

void BM_RulesDrivingInTheOpenWorld(benchmark::State& state) {
    engine::Runtime runtime;
    content::registerContent(runtime);
    GameManager* hub = bench::seatedInTheOpenWorld(runtime);
    if (!hub) return state.SkipWithError("not seated in the open world");
    bench::holdRace(runtime, *hub);
    timeRules(state, runtime);
}
BENCHMARK(BM_RulesDrivingInTheOpenWorld)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_RulesInStoryMission(benchmark::State& state) {
    engine::Runtime runtime;
    content::registerContent(runtime);
    resetHandOverValues();
    ModeSelection::Modes = ModeSelection::GameModes::StoryMode;
    PrefManager::MissionIndex = static_cast<int>(state.range(0));
    runtime.loadSceneNow(0);
    runtime.loadSceneNow(content::kGameplayScene);
    runtime.stepFor(2.0f, bench::kFrame);
    if (!GameManager::_instance) return state.SkipWithError("no gameplay scene");
    timeRules(state, runtime);
}
BENCHMARK(BM_RulesInStoryMission)->Arg(0)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_RulesInTheMenu(benchmark::State& state) {
    engine::Runtime runtime;
    content::registerContent(runtime);
    resetHandOverValues();
    runtime.loadSceneNow(0);
    runtime.stepFor(1.0f, bench::kFrame);
    timeRules(state, runtime);
}
BENCHMARK(BM_RulesInTheMenu)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
