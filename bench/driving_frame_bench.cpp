// What a frame costs while the player drives: the open-world gameplay scene built, the character
// seated, both vehicle canvases up and a finger on the race button, the car at full throttle on
// the scene's heightfield.
#include "bench/seated_in_the_open_world.h"
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "game/control/player_script.h"
#include "game/control/v_car_control.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"
#include "packages/character/third_person_controller.h"
#include "packages/vehicle/vehicle_controller.h"

#include <benchmark/benchmark.h>

namespace {

using bench::kFrame;
constexpr int kFramesPerRun = 120;  // 2 s at full throttle: well inside the 512 m world from the start

GameManager* seatedAtFullThrottle(engine::Runtime& runtime, bool carCameraRig) {
    GameManager* hub = bench::seatedInTheOpenWorld(runtime);
    if (!hub || !hub->RaceBtnJeep || !hub->jeepInput->activeInHierarchy() || !hub->uiJeep->activeInHierarchy()) return nullptr;
    if (!carCameraRig) hub->_selectedCar->getComponent<Player_Script>()->_cameraPlayer->setActive(false);
    bench::holdRace(runtime, *hub);
    return hub;
}

// Arg 1: as played; arg 0: the car's camera rig (camera and camera brain) switched off.
void BM_DrivingFrame(benchmark::State& state) {
    engine::Runtime runtime;
    content::registerContent(runtime);
    GameManager* hub = seatedAtFullThrottle(runtime, state.range(0) != 0);
    if (!hub) {
        state.SkipWithError("could not seat the character with the race button held");
        return;
    }
    engine::Transform& car = hub->_selectedCar->transform();
    const glm::vec3 start = car.position();
    const glm::quat heading = car.rotation();
    int frames = 0;
    double topSpeed = 0.0;
    for (auto _ : state) {
        runtime.step(kFrame);
        if (++frames % kFramesPerRun == 0) {
            // Back to the start at the speed it has, so it stays on the heightfield.
            state.PauseTiming();
            topSpeed = std::max(topSpeed, double(hub->vehicle->speed()));
            car.setPositionAndRotation(start, heading);
            state.ResumeTiming();
        }
    }
    state.counters["throttle"] = hub->vehicle->throttleInput();
    state.counters["top_km_h"] = topSpeed * 3.6;
}
BENCHMARK(BM_DrivingFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
