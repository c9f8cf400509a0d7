// Guidance on the real gameplay scene: one frame's guidance work with the path line redrawing
// and the edge marker placed, and one path query across the 512 m world.
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/prefs/pref_store.h"
#include "game/core/hand_over.h"
#include "game/core/mode_selection.h"
#include "game/guidance/guide_path.h"
#include "game/guidance/indicator_script.h"
#include "game/guidance/navmesh_path_draw.h"
#include "game/hub/game_manager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Scene {
    engine::Runtime runtime;
    Scene() {
        resetHandOverValues();
        content::registerContent(runtime);
        runtime.prefs().setInt("RewardFirstTime", 1);
        ModeSelection::Modes = ModeSelection::GameModes::StoryMode;
        runtime.loadSceneNow(0);
        runtime.loadSceneNow(content::kGameplayScene);
        runtime.stepFor(2.0f);
    }
    template <class T>
    T* first() {
        auto all = runtime.world().findObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
};

Scene& scene() {
    static auto made = std::make_unique<Scene>();
    return *made;
}

// The line redrawn from the player to where the car stood, and the marker placed once.
void BM_GuidanceFrame(benchmark::State& state) {
    Scene& s = scene();
    NavmeshPathDraw* line = s.first<NavmeshPathDraw>();
    IndicatorScript* marker = s.first<IndicatorScript>();
    if (!line || !marker || !GameManager::_instance) {
        state.SkipWithError("the guidance pieces are not in the scene");
        return;
    }
    line->destination = GameManager::_instance->_selectedCar->transform().position() + glm::vec3(30.0f, 0.0f, 20.0f);
    for (auto _ : state) {
        line->Draw();
        marker->fixedUpdate();
        benchmark::DoNotOptimize(line->currentPath().corners.data());
    }
    state.counters["corners"] = static_cast<double>(line->currentPath().corners.size());
}
BENCHMARK(BM_GuidanceFrame)->Unit(benchmark::kMicrosecond);

// Corner to corner of the world, over the hills and the roads.
void BM_PathAcrossTheWorld(benchmark::State& state) {
    Scene& s = scene();
    const engine::NavMesh& mesh = s.runtime.navMesh();
    const auto ground = [](float x, float z) {
        auto hit = Physics::raycast(glm::vec3(x, 100.0f, z), {0.0f, -1.0f, 0.0f});
        return hit ? hit->point : glm::vec3(x, 0.0f, z);
    };
    const glm::vec3 from = ground(-240.0f, -240.0f), to = ground(240.0f, 240.0f);
    for (auto _ : state) {
        engine::NavPath path = guidance::findGuidePath(mesh, from, to, 1);
        benchmark::DoNotOptimize(path.corners.data());
        state.counters["corners"] = static_cast<double>(path.corners.size());
        state.counters["complete"] = path.status == engine::NavPathStatus::Complete;
    }
}
BENCHMARK(BM_PathAcrossTheWorld)->Unit(benchmark::kMicrosecond);

// A target past the world's edge: the walk back to the last point on the mesh, then the path.
void BM_PathToATargetOffTheWorld(benchmark::State& state) {
    Scene& s = scene();
    const engine::NavMesh& mesh = s.runtime.navMesh();
    auto start = Physics::raycast(glm::vec3(-240.0f, 100.0f, -240.0f), {0.0f, -1.0f, 0.0f});
    const glm::vec3 from = start ? start->point : glm::vec3(-240.0f, 0.0f, -240.0f);
    for (auto _ : state) {
        engine::NavPath path = guidance::findGuidePath(mesh, from, {400.0f, 0.0f, 400.0f}, 1);
        benchmark::DoNotOptimize(path.corners.data());
        state.counters["corners"] = static_cast<double>(path.corners.size());
        state.counters["partial"] = path.status == engine::NavPathStatus::Partial;
    }
}
BENCHMARK(BM_PathToATargetOffTheWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
