// What drawing costs under the machine's GL (Mesa's llvmpipe here): a 1280x720 frame of the open
// world while the player drives (the step, the draw and the wait for the GL to finish it), the
// draw alone, and a 1920x1080 snapshot (draw, read back, PNG file).
#include "bench/seated_in_the_open_world.h"
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/gl/offscreen_target.h"
#include "game/hub/game_manager.h"
#include "packages/vehicle/vehicle_controller.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using bench::kFrame;
constexpr int kFramesPerRun = 120;  // 2 s at full throttle: well inside the world from the start

// The open world with the character seated and the race button held, and a context to draw in.
struct DrivingScene {
    engine::Runtime runtime;
    GameManager* hub = nullptr;
    std::unique_ptr<engine::gl::OffscreenTarget> target;
    std::unique_ptr<engine::gl::FrameRenderer> renderer;
    std::string why;
    glm::vec3 start{0.0f};
    glm::quat heading{1.0f, 0.0f, 0.0f, 0.0f};
    int frames = 0;

    DrivingScene(int width, int height) {
        content::registerContent(runtime);
        hub = bench::seatedInTheOpenWorld(runtime);
        if (!hub || !hub->RaceBtnJeep) {
            why = "could not seat the character with the race button";
            hub = nullptr;
            return;
        }
        bench::holdRace(runtime, *hub);
        start = hub->_selectedCar->transform().position();
        heading = hub->_selectedCar->transform().rotation();
        target = engine::gl::OffscreenTarget::create(width, height, why);
        if (target) renderer = std::make_unique<engine::gl::FrameRenderer>(runtime);
    }
    bool ready() const { return hub && renderer; }

    // One frame of game time; back to the start now and then (untimed when `timed`), so the car
    // stays on the heightfield.
    void step(benchmark::State& state, bool timed) {
        runtime.step(kFrame);
        if (++frames % kFramesPerRun != 0) return;
        if (timed) state.PauseTiming();
        hub->_selectedCar->transform().setPositionAndRotation(start, heading);
        if (timed) state.ResumeTiming();
    }
};

void BM_DrivingFrameDrawn(benchmark::State& state) {
    DrivingScene scene(1280, 720);
    if (!scene.ready()) {
        state.SkipWithError(scene.why.c_str());
        return;
    }
    for (auto _ : state) {
        scene.step(state, true);
        scene.renderer->draw(1280, 720);
        glFinish();
    }
    state.counters["throttle"] = scene.hub->vehicle->throttleInput();
}
BENCHMARK(BM_DrivingFrameDrawn)->Unit(benchmark::kMillisecond);

// The same frame's draw without the game's step.
void BM_DrivingDrawOnly(benchmark::State& state) {
    DrivingScene scene(1280, 720);
    if (!scene.ready()) {
        state.SkipWithError(scene.why.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        scene.step(state, false);
        state.ResumeTiming();
        scene.renderer->draw(1280, 720);
        glFinish();
    }
}
BENCHMARK(BM_DrivingDrawOnly)->Unit(benchmark::kMillisecond);

void BM_Snapshot1920x1080(benchmark::State& state) {
    DrivingScene scene(1920, 1080);
    if (!scene.ready()) {
        state.SkipWithError(scene.why.c_str());
        return;
    }
    std::error_code ec;
    const std::string file = (std::filesystem::temp_directory_path(ec) / "offroad-render-bench.png").string();
    for (auto _ : state) {
        scene.target->bind(1920, 1080);
        scene.renderer->draw(1920, 1080);
        const std::string why = engine::gl::writePng(file, 1920, 1080, scene.target->readPixels());
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
    }
    std::remove(file.c_str());
}
BENCHMARK(BM_Snapshot1920x1080)->Unit(benchmark::kMillisecond);

// The snapshot without its PNG file: what the drawing and the read back cost of it.
void BM_Snapshot1920x1080Read(benchmark::State& state) {
    DrivingScene scene(1920, 1080);
    if (!scene.ready()) {
        state.SkipWithError(scene.why.c_str());
        return;
    }
    for (auto _ : state) {
        scene.target->bind(1920, 1080);
        scene.renderer->draw(1920, 1080);
        benchmark::DoNotOptimize(scene.target->readPixels());
    }
}
BENCHMARK(BM_Snapshot1920x1080Read)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
