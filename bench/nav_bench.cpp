// Navigation mesh build and path query on open-world sized ground.
#include "engine/nav/nav_mesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

// Stays within 10 m of zero, since the two waves have amplitudes 8 and 2. The heightfield and the
// path's end points both use it, so a change here moves them together.
float hill(float x, float z) { return 8.0f * std::sin(x / 60.0f) * std::cos(z / 45.0f) + 2.0f * std::sin(x / 13.0f + z / 17.0f); }

// Rolling hills of `size` metres a side at 1 m samples, with scattered rocks and huts.
engine::NavMeshSource hillyGround(int size) {
    engine::NavMeshSource source;
    // One more sample than metres, because n cells need n + 1 corners: 1000 m gives 1001 samples a
    // side.
    const int samples = size + 1;
    std::vector<float> heights(static_cast<std::size_t>(samples) * samples);
    for (int j = 0; j < samples; ++j)
        for (int i = 0; i < samples; ++i)
            heights[static_cast<std::size_t>(j) * samples + i] = hill(float(i), float(j));
    source.addHeightfield({0.0f, 0.0f, 0.0f}, 1.0f, samples, samples, heights);
    // A fixed seed gives the same boxes on every run, so timings stay comparable. The top 24 bits
    // over 2^24 convert to float exactly and stay below 1.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / float(1 << 24);
    };
    for (int b = 0; b < size / 5; ++b) {
        const glm::vec3 at(next() * size, 0.0f, next() * size);
        source.addBox(at, {1.0f + next() * 4.0f, 3.0f, 1.0f + next() * 4.0f},
                      glm::angleAxis(next() * 3.14f, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    return source;
}

void buildGround(benchmark::State& state, int size, float cellSize) {
    // Made once outside the timed loop, while each iteration builds a fresh mesh.
    const engine::NavMeshSource source = hillyGround(size);
    engine::NavMeshSettings settings;
    settings.cellSize = cellSize;
    for (auto _ : state) {
        engine::NavMesh mesh;
        if (!mesh.build(source, settings)) state.SkipWithError("build failed");
        state.counters["tiles"] = mesh.tileCount();
        benchmark::DoNotOptimize(mesh);
    }
}

void BM_Build1kmAt1m(benchmark::State& state) { buildGround(state, 1000, 1.0f); }
// At 0.3 m a side has about 3333 cells against 1000 at 1 m, so roughly eleven times as many over
// the same ground.
void BM_Build1kmDefaultCells(benchmark::State& state) { buildGround(state, 1000, 0.3f); }
void BM_Build2kmDefaultCells(benchmark::State& state) { buildGround(state, 2000, 0.3f); }
BENCHMARK(BM_Build1kmAt1m)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Build1kmDefaultCells)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Build2kmDefaultCells)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PathAcross1km(benchmark::State& state) {
    engine::NavMeshSettings settings;
    settings.cellSize = 1.0f;
    engine::NavMesh mesh;
    mesh.build(hillyGround(1000), settings);
    for (auto _ : state) {
        // Heights come from hill() so both ends lie on the surface, about 1.34 km apart in a
        // straight line. Only an Invalid result is reported as an error; a partial path is still
        // timed.
        const engine::NavPath path = mesh.calculatePath({20.0f, hill(20, 20), 20.0f}, {980.0f, hill(980, 960), 960.0f});
        if (path.status == engine::NavPathStatus::Invalid) state.SkipWithError("no path");
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_PathAcross1km)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
