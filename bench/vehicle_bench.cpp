// Cost of driving cars: one physics step with 1, 4, 16 and 64 cars on raycast wheels (the
// "per car" counter should stay flat as the count grows), and four cars with a trailer behind each.
#include "packages/vehicle/trailer.h"
#include "packages/vehicle/trailer_hitch.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

#include <benchmark/benchmark.h>

namespace {

using engine::GameObject;

// 101 samples a side at 10 m make 100 cells, so the flat field spans 1000 m and the origin at -500
// centres it on zero. The heights array must hold columns times rows values.
void ground() {
    auto& terrain = GameObject::create("Ground").addComponent<engine::TerrainCollider>();
    terrain.columns = terrain.rows = 101;
    terrain.cellSize = 10.0f;
    terrain.origin = {-500.0f, 0.0f, -500.0f};
    terrain.heights.assign(101 * 101, 0.0f);
}

// Builds the part a car and a trailer share: a rigid body, a box and four wheel children. The axle
// value is the distance from the centre to each axle, so 1.3 puts the axles 2.6 m apart. The
// wheels exist before the caller adds its controller or trailer component.
GameObject& body(const char* name, glm::vec3 at, float mass, glm::vec3 size, float axle) {
    GameObject& root = GameObject::create(name);
    root.transform().setPosition(at);
    root.addComponent<engine::RigidBody>().mass = mass;
    auto& box = root.addComponent<engine::BoxCollider>();
    box.size = size;
    box.center = {0.0f, 0.35f, 0.0f};
    for (float z : {axle, -axle}) {
        for (float x : {-0.8f, 0.8f}) {
            GameObject& w = GameObject::create("Wheel", &root.transform());
            w.transform().setLocalPosition({x, 0.0f, z});
            w.addComponent<pkg::vehicle::WheelController>();
        }
    }
    return root;
}

void cars(int count, bool withTrailers) {
    for (int i = 0; i < count; ++i) {
        engine::BuildScope scope;
        // Forty cars to a row, 20 m apart, with rows 30 m apart: car 63 has column 23 and row 1,
        // so it stands at x 60, z -370. The last column is at x 380, still on the ground.
        const glm::vec3 at(-400.0f + 20.0f * static_cast<float>(i % 40), 0.8f, -400.0f + 30.0f * static_cast<float>(i / 40));
        GameObject& car = body("Car", at, 1500.0f, {1.8f, 0.5f, 4.0f}, 1.3f);
        auto& v = car.addComponent<pkg::vehicle::VehicleController>();
        v.input.takeInputFromProviders = false;
        v.input.throttle = 0.5f;
        v.input.steering = 0.5f;  // round in circles
        if (!withTrailers) continue;
        GameObject& hitchObject = GameObject::create("Hitch", &car.transform());
        hitchObject.transform().setLocalPosition({0.0f, 0.0f, -2.2f});
        auto& hitch = hitchObject.addComponent<pkg::vehicle::TrailerHitch>();
        // The trailer's centre is 4.2 m behind the car's and the hitch 2.2 m behind, which leaves
        // the hitch 2 m ahead of the trailer's centre.
        GameObject& trailer = body("Trailer", at + glm::vec3(0.0f, 0.0f, -4.2f), 500.0f, {1.6f, 0.5f, 2.4f}, 0.9f);
        auto& t = trailer.addComponent<pkg::vehicle::Trailer>();
        // This only records which trailer belongs to the hitch; run() attaches it once all the
        // cars are built.
        hitch.trailer = engine::Ref<pkg::vehicle::Trailer>(t);
    }
}

void run(benchmark::State& state, int count, bool withTrailers) {
    engine::Runtime runtime;
    ground();
    cars(count, withTrailers);
    for (auto* h : engine::World::current().findObjectsOfType<pkg::vehicle::TrailerHitch>()) h->attachTrailer();
    // These 100 steps are untimed: the cars start 0.8 m up and at rest, and the landing should not
    // count.
    runtime.stepFor(2.0f, 0.02f);
    for (auto _ : state) runtime.step(0.02f);
    // The inverted rate gives time divided by iterations and cars: a step of 80 us with 16 cars
    // reads as 5 us.
    state.counters["per car"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
}

void BM_CarsOnePhysicsStep(benchmark::State& state) { run(state, static_cast<int>(state.range(0)), false); }
BENCHMARK(BM_CarsOnePhysicsStep)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// The counter divides by the four cars, not the eight bodies, so a trailer's cost is included in
// its car's figure.
void BM_FourCarsWithTrailersOnePhysicsStep(benchmark::State& state) { run(state, 4, true); }
BENCHMARK(BM_FourCarsWithTrailersOnePhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
