// The garage: what switching the shown car costs, from the tap's operation (the old car switched
// off, its save file written only if its record changed, the new one switched on and its file
// read, its stored tuning applied and read back, the bars filled) to the frame that shows its
// cosmetics.
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_store.h"
#include "game/menu/grage_manager.h"
#include "game/menu/ui_manager.h"

#include <benchmark/benchmark.h>

namespace {

struct BuiltGarage {
    engine::Runtime runtime;
    UIManager* menu = nullptr;
    int cars = 0;

    BuiltGarage() {
        content::registerContent(runtime);
        runtime.prefs().setInt("RewardFirstTime", 1);
        runtime.loadSceneNow(0);
        runtime.step(1.0f / 60.0f);
        menu = UIManager::Instance.get();
        if (menu) menu->GarageBtnFun();
        cars = GrageManager::Instance ? GrageManager::Instance->carCount() : 0;
    }
};

// CarSelection alone: the next car of the lineup each time.
void BM_GarageCarSelection(benchmark::State& state) {
    BuiltGarage garage;
    if (!garage.menu || garage.cars < 2) return state.SkipWithError("the garage did not build");
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % garage.cars;
        garage.menu->CarSelection(next);
    }
}
BENCHMARK(BM_GarageCarSelection)->Unit(benchmark::kMicrosecond);

// CarSelection and the frame 0.02 s later in which the new car's stored cosmetics are shown.
void BM_GarageCarSelectionWithCosmeticsShown(benchmark::State& state) {
    BuiltGarage garage;
    if (!garage.menu || garage.cars < 2) return state.SkipWithError("the garage did not build");
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % garage.cars;
        garage.menu->CarSelection(next);
        garage.runtime.step(0.02f);
    }
}
BENCHMARK(BM_GarageCarSelectionWithCosmeticsShown)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
