// Guidance on the real gameplay scene: one frame's guidance work with the path line redrawing,
// the edge marker placed and the phone call's dialogue typing, and one path query across the
// 512 m world.
#include "content/game_content.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/text.h"
#include "game/core/hand_over.h"
#include "game/core/mode_selection.h"
#include "game/guidance/guide_path.h"
#include "game/guidance/indicator_script.h"
#include "game/guidance/navmesh_path_draw.h"
#include "game/hub/game_manager.h"
#include "game/phone/text_animation.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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
        now = runtime.time().time();
        frame = runtime.time().frameCount();
    }
    // The clock of frames played by hand past the runtime's own; kept from run to run, since the
    // sequences' timers are.
    double now = 0.0;
    std::int64_t frame = 0;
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

// The game types a character every 0.05 s, every third frame at 60 a second; this dialogue types
// one every frame, the busiest a frame of the call gets.
constexpr float kFrame = 1.0f / 50.0f;        // s; a little over the typing speed, so one a frame
constexpr float kTypingSpeed = 1.0f / 60.0f;  // s a character
Text_Animation& startTyping(std::string line) {
    engine::GameObject& view = engine::GameObject::create("BenchSplitScreen");
    view.setActive(false);
    auto& typer = view.addComponent<Text_Animation>();
    typer.typingSpeed = kTypingSpeed;
    typer.DialougeTextChar1 = engine::GameObject::create("BenchLine1", &view.transform()).addComponent<engine::Text>();
    typer.DialougeTextChar2 = engine::GameObject::create("BenchLine2", &view.transform()).addComponent<engine::Text>();
    typer.MyDialouges = {{{line, line, line, line}, {}, {line, line, line, line}, {}}};
    view.setActive(true);  // the first character is typed here
    return typer;
}

// The line redrawn from the player to where the car stood, the marker placed once, and the
// frame's sequences resumed with a dialogue line typing a character.
void BM_GuidanceFrame(benchmark::State& state) {
    Scene& s = scene();
    NavmeshPathDraw* line = s.first<NavmeshPathDraw>();
    IndicatorScript* marker = s.first<IndicatorScript>();
    if (!line || !marker || !GameManager::_instance) {
        state.SkipWithError("the guidance pieces are not in the scene");
        return;
    }
    line->destination = GameManager::_instance->_selectedCar->transform().position() + glm::vec3(30.0f, 0.0f, 20.0f);
    const std::string spoken = "A rock fell on the farm road. I'll bring the car and winch, see you soon!";
    Text_Animation* typer = &startTyping(spoken);
    engine::Scheduler& sequences = s.runtime.scheduler();
    double typed = 0.0;  // characters typed during the frames, to show one a frame
    for (auto _ : state) {
        sequences.beginFrame(s.now += kFrame, ++s.frame);
        line->Draw();
        marker->fixedUpdate();
        sequences.runSequences();
        benchmark::DoNotOptimize(line->currentPath().corners.data());
        if (typer->DialougeTextChar1->text.size() == spoken.size()) {
            // The whole line is up: a fresh call types it again.
            state.PauseTiming();
            typed += static_cast<double>(spoken.size() - 1);  // the first came with the call
            typer->gameObject().setActive(false);
            typer = &startTyping(spoken);
            state.ResumeTiming();
        }
    }
    state.counters["corners"] = static_cast<double>(line->currentPath().corners.size());
    typed += static_cast<double>(typer->DialougeTextChar1->text.size() - 1);
    typer->gameObject().setActive(false);  // the next run of this benchmark starts its own
    state.counters["typed"] = benchmark::Counter(typed, benchmark::Counter::kAvgIterations);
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

// A target past the world's edge: no path, and the ground probes that find none.
void BM_PathToATargetOffTheWorld(benchmark::State& state) {
    Scene& s = scene();
    const engine::NavMesh& mesh = s.runtime.navMesh();
    auto start = Physics::raycast(glm::vec3(-240.0f, 100.0f, -240.0f), {0.0f, -1.0f, 0.0f});
    const glm::vec3 from = start ? start->point : glm::vec3(-240.0f, 0.0f, -240.0f);
    for (auto _ : state) {
        engine::NavPath path = guidance::findGuidePath(mesh, from, {400.0f, 0.0f, 400.0f}, 1);
        benchmark::DoNotOptimize(path.corners.data());
        state.counters["corners"] = static_cast<double>(path.corners.size());
        state.counters["found"] = path.status != engine::NavPathStatus::Invalid;
    }
}
BENCHMARK(BM_PathToATargetOffTheWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
