// Per-frame cost of the object model and the sequence scheduler.
#include "engine/core/runtime.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Behaviour {
public:
    float angle = 0.0f;
    void update() override { angle += 90.0f * Time::deltaTime(); }
};

class Waiter : public engine::Behaviour {
public:
    int wakes = 0;
    engine::Sequence loop(float period) {
        for (;;) {
            co_await engine::wait(period);
            ++wakes;
        }
    }
};

// 1000 objects, each with a behaviour that updates every frame.
void BM_FrameWith1000UpdatingBehaviours(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < 1000; ++i) engine::GameObject::create("spinner").addComponent<Spinner>();
    runtime.step(1.0f / 60.0f);
    for (auto _ : state) runtime.step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWith1000UpdatingBehaviours)->Unit(benchmark::kMicrosecond);

// 10,000 live sequences waiting on timers of 1 to 10 s, so a few wake each frame.
void BM_FrameWith10000WaitingSequences(benchmark::State& state) {
    engine::Runtime runtime;
    auto& host = engine::GameObject::create("host");
    for (int i = 0; i < 10000; ++i) {
        auto& w = host.addComponent<Waiter>();
        w.startSequence(w.loop(1.0f + float(i % 10)));
    }
    runtime.step(1.0f / 60.0f);
    for (auto _ : state) runtime.step(1.0f / 60.0f);
    state.counters["live"] = double(runtime.scheduler().liveSequenceCount());
}
BENCHMARK(BM_FrameWith10000WaitingSequences)->Unit(benchmark::kMicrosecond);

// Starting a short sequence every frame, as a component may.
void BM_StartOneSequencePerFrame(benchmark::State& state) {
    engine::Runtime runtime;
    auto& w = engine::GameObject::create("host").addComponent<Waiter>();
    for (auto _ : state) {
        w.startSequence(w.loop(0.1f));
        runtime.step(1.0f / 60.0f);
        w.stopAllSequences();
    }
}
BENCHMARK(BM_StartOneSequencePerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
