// What a frame costs while the winch pulls: the open-world gameplay scene built, the character
// seated, the hook on a post 30 m ahead and the rope bent over a low wall between, the throttle
// held so the winch winds in.
#include "bench/seated_in_the_open_world.h"
#include "content/game_content.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/media/line_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "game/control/v_car_control.h"
#include "game/control/v_car_enter_exit.h"
#include "game/control/winch.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"
#include "packages/character/third_person_controller.h"
#include "packages/vehicle/vehicle_controller.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <vector>

namespace {

using bench::kFrame;
constexpr int kFramesPerRun = 60;  // 1 s of pull: the car gains under 3 m, well short of the wall

engine::GameObject& box(const char* name, glm::vec3 centre, glm::vec3 size) {
    engine::GameObject& go = engine::GameObject::create(name);
    go.transform().setPosition(centre);
    go.addComponent<engine::BoxCollider>().size = size;
    return go;
}

// How far the rope's first point past the hook sits off the straight hook-to-winch line: above
// zero when the rope bends over the wall.
float ropeBend(const Winch& winch) {
    const std::vector<glm::vec3>& p = winch.line->positions();
    if (p.size() < 3) return 0.0f;
    const glm::vec3 along = glm::normalize(p.back() - p.front());
    const glm::vec3 off = p[1] - p.front();
    return glm::length(off - along * glm::dot(off, along));
}

// Seated, the hook on the post and the race button held; null when any of it failed.
Winch* seatedAndWinching(engine::Runtime& runtime) {
    GameManager* hub = bench::seatedInTheOpenWorld(runtime);
    if (!hub || !hub->RaceBtnJeep) return nullptr;

    const engine::Transform& car = hub->_selectedCar->transform();
    const glm::vec3 ahead = car.forward();
    const glm::vec3 postTop = car.position() + ahead * 30.0f + glm::vec3(0.0f, 2.8f, 0.0f);
    box("Post", postTop - glm::vec3(0.0f, 1.5f, 0.0f), {0.4f, 3.0f, 0.4f});
    box("Wall", car.position() + ahead * 8.0f + glm::vec3(0.0f, 0.6f, 0.0f), {4.0f, 1.2f, 0.5f});
    runtime.step(kFrame);

    Prefs::setInt("WinchObjectStart", 1);  // past the lesson: the hook takes any post
    Winch* winch = Winch::Instance().get();
    engine::Camera* camera = engine::Camera::main();
    if (!winch || !camera) return nullptr;
    winch->StartWinch();
    runtime.input().touchBegin(1, glm::vec2(camera->worldToScreenPoint(postTop - glm::vec3(0.0f, 0.2f, 0.0f))));
    runtime.step(kFrame);
    runtime.input().touchEnd(1);
    runtime.step(kFrame);
    if (!winch->isPlaced) return nullptr;
    bench::holdRace(runtime, *hub);
    return winch;
}

void BM_WinchFrame(benchmark::State& state) {
    engine::Runtime runtime;
    content::registerContent(runtime);
    Winch* winch = seatedAndWinching(runtime);
    if (!winch) {
        state.SkipWithError("could not seat the character with the hook on the post");
        return;
    }
    GameManager* hub = GameManager::_instance.get();
    engine::Transform& car = hub->_selectedCar->transform();
    const glm::vec3 start = car.position();
    const glm::quat heading = car.rotation();
    int frames = 0;
    double bend = 1e9;
    for (auto _ : state) {
        runtime.step(kFrame);
        if (++frames % kFramesPerRun == 0) {
            // Back to the start at rest, the rope paid out again, so the pull never ends.
            state.PauseTiming();
            bend = std::min(bend, double(ropeBend(*winch)));
            car.setPositionAndRotation(start, heading);
            hub->_selectedCarRigidbody->setVelocity(glm::vec3(0.0f));
            state.ResumeTiming();
        }
    }
    state.counters["placed"] = winch->isPlaced ? 1 : 0;
    state.counters["least_bend_m"] = frames >= kFramesPerRun ? bend : ropeBend(*winch);
}
BENCHMARK(BM_WinchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
