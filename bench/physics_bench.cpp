// One fixed physics step of a play scene: 4 cars, each a two-box body with a trigger and four
// ray-cast wheels pushing it up on springs, driving over a 256 m heightfield among 200 static
// obstacles and 50 trigger zones. Target: under 1 ms per step on one core. Then a step of the
// game's own gameplay scene with the car at full throttle, with and without the world's edge.

#include "bench/seated_in_the_open_world.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/hub/fall_catcher.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::RigidBody;

constexpr float kStep = 0.02f;

float groundHeight(float x, float z) { return 2.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f); }

// Plain pointers into the scene, which a Car does not free; they hold only while the Scene's
// runtime lives.
struct Car {
    GameObject* object;
    RigidBody* body;
};

class Scene {
public:
    Scene() {
        // The fixed seed repeats the layout from run to run. Rocks and zones draw from one
        // generator in turn, so an extra draw early on shifts everything placed after it.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> across(-120.0f, 120.0f);
        std::uniform_real_distribution<float> extent(1.0f, 4.0f);

        GameObject& land = GameObject::create("Land");
        auto& field = land.addComponent<engine::TerrainCollider>();
        field.origin = {-128.0f, 0.0f, -128.0f};
        field.cellSize = 2.0f;
        // 129 samples make 128 cells of 2 m, so the field runs from -128 to 128 on both axes.
        // Heights are pushed row by row along z, with x changing fastest.
        field.columns = field.rows = 129;
        for (int j = 0; j < 129; ++j) {
            for (int i = 0; i < 129; ++i) field.heights.push_back(groundHeight(-128.0f + i * 2.0f, -128.0f + j * 2.0f));
        }

        // Four walls round the field and 196 rocks: 200 static colliders.
        for (int side = 0; side < 4; ++side) {
            GameObject& wall = GameObject::create("Wall");
            // Sides 0 and 2 run along x at z = -126 and 126; sides 1 and 3 run along z at x = -126
            // and 126.
            const float s = side < 2 ? -1.0f : 1.0f;
            const bool alongX = side % 2 == 0;
            wall.transform().setPosition(alongX ? glm::vec3(0.0f, 0.0f, s * 126.0f) : glm::vec3(s * 126.0f, 0.0f, 0.0f));
            wall.addComponent<BoxCollider>().size = alongX ? glm::vec3(256.0f, 20.0f, 2.0f) : glm::vec3(2.0f, 20.0f, 256.0f);
        }
        for (int i = 0; i < 196; ++i) {
            GameObject& rock = GameObject::create("Rock");
            const float x = across(rng), z = across(rng);
            rock.transform().setPosition({x, groundHeight(x, z), z});
            rock.transform().setEulerAngles({0.0f, across(rng) * 3.0f, 0.0f});
            rock.addComponent<BoxCollider>().size = {extent(rng), extent(rng), extent(rng)};
        }
        for (int i = 0; i < 50; ++i) {
            GameObject& zone = GameObject::create("Zone");
            // The factor 0.3 narrows the spread to 36 m either side of the centre, around where
            // the cars start (x from -20 to 16, z = -30), so the cars meet triggers as they drive.
            const float x = across(rng) * 0.3f, z = across(rng) * 0.3f;
            zone.transform().setPosition({x, groundHeight(x, z) + 1.0f, z});
            auto& box = zone.addComponent<BoxCollider>();
            box.size = {6.0f, 4.0f, 6.0f};
            box.isTrigger = true;
        }
        for (int i = 0; i < 4; ++i) {
            GameObject& car = GameObject::create("Car");
            const float x = -20.0f + 12.0f * i, z = -30.0f;
            // The wheel mounts sit 0.2 below the car's origin, so a start at 1.2 m puts them about
            // 1 m up, the length of the suspension ray, with the springs near their free length.
            car.transform().setPosition({x, groundHeight(x, z) + 1.2f, z});
            car.addComponent<BoxCollider>().size = {1.8f, 0.6f, 4.2f};
            GameObject& cabin = GameObject::create("Cabin", &car.transform());
            cabin.transform().setLocalPosition({0.0f, 0.6f, -0.3f});
            cabin.addComponent<BoxCollider>().size = {1.6f, 0.6f, 2.0f};
            GameObject& reach = GameObject::create("Reach", &car.transform());
            auto& zone = reach.addComponent<BoxCollider>();
            zone.size = {3.0f, 2.0f, 5.0f};
            zone.isTrigger = true;
            RigidBody& body = car.addComponent<RigidBody>();
            body.mass = 1500.0f;
            cars.push_back({&car, &body});
        }
        // One full runtime frame runs before any measuring; after it, step() advances the physics
        // alone.
        runtime.step(kStep);
    }

    // The vehicle package's share of a step: four suspension rays and forces per car, then physics.
    void step() {
        static const glm::vec3 wheels[4] = {{-0.8f, -0.2f, 1.4f}, {0.8f, -0.2f, 1.4f}, {-0.8f, -0.2f, -1.4f},
                                            {0.8f, -0.2f, -1.4f}};
        for (const Car& car : cars) {
            const engine::Transform& t = car.object->transform();
            const glm::vec3 down = -t.up();
            for (const glm::vec3& local : wheels) {
                // The ray starts inside the car's own box, so the car's body has to be ignored or
                // the ray could hit it instead of the ground.
                engine::RaycastQuery ray{t.transformPoint(local), down, 1.0f};
                ray.ignoreBody = car.body;
                if (auto hit = runtime.physics().raycast(ray)) {
                    // Compression is how far the hit falls short of the 1 m ray, and damping is
                    // the mount's speed along the ray, positive while the car sinks. A hit at 0.9
                    // m while sinking at 0.5 m/s gives 6000 + 2000 = 8000 N upwards. A wheel whose
                    // ray misses gets no force.
                    const float compression = 1.0f - hit->distance;
                    const float damping = glm::dot(car.body->pointVelocity(ray.origin), down);
                    car.body->addForceAtPosition(-down * (compression * 60000.0f + damping * 4000.0f), ray.origin);
                }
            }
            // Driving in circles keeps them among the obstacles however long the run.
            car.body->addForce(t.forward() * 3000.0f);
            car.body->addTorque(t.up() * 2500.0f);
        }
        // Comes after every car's forces are added, so this step integrates them.
        runtime.physics().step(kStep);
    }

    // Members are built before the constructor body, so the runtime already exists when the body
    // creates objects. Declared before cars, it is also destroyed after them.
    engine::Runtime runtime;
    std::vector<Car> cars;
};

void BM_PhysicsStepFourCars(benchmark::State& state) {
    Scene scene;
    // Fifty steps of 0.02 s are one simulated second, kept out of the timing.
    for (int i = 0; i < 50; ++i) scene.step();  // settled on their springs and moving
    for (auto _ : state) scene.step();
    state.counters["colliders"] = static_cast<double>(scene.runtime.physics().colliderCount());
}
BENCHMARK(BM_PhysicsStepFourCars)->Unit(benchmark::kMicrosecond);

void BM_RaycastDown(benchmark::State& state) {
    Scene scene;
    float x = -100.0f;
    for (auto _ : state) {
        // Moves the ray 0.37 m each time, so about 540 casts cross the field before it returns to
        // -100 and successive casts meet different ground and obstacles. The scene is not stepped
        // here, so the cars stay put.
        x = x > 100.0f ? -100.0f : x + 0.37f;
        benchmark::DoNotOptimize(Physics::raycast({x, 50.0f, 10.0f}, {0.0f, -1.0f, 0.0f}));
    }
}
BENCHMARK(BM_RaycastDown)->Unit(benchmark::kMicrosecond);

// The open-world gameplay scene built from content, the character seated and the race button
// held; each iteration times one physics step, between frames of the game. Arg 0: the world's
// edge and the ground's fall catch switched off, the car driving from its spawn; arg 1: as built,
// the same drive (the edge is far off); arg 2: as built, the car held against the north edge.
void BM_GameplaySceneStep(benchmark::State& state) {
    engine::Runtime runtime;
    content::registerContent(runtime);
    GameManager* hub = bench::seatedInTheOpenWorld(runtime);
    GameObject* edge = runtime.world().find("WorldEdge");
    auto* catcher = runtime.world().findObjectOfType<FallCatcher>();
    if (!hub || !edge || !catcher) {
        state.SkipWithError("no seated driver, world edge or fall catch in the gameplay scene");
        return;
    }
    if (state.range(0) == 0) {
        edge->setActive(false);
        catcher->setEnabled(false);
    }
    bench::holdRace(runtime, *hub);
    engine::Transform& car = hub->_selectedCar->transform();
    const glm::quat heading = car.rotation();
    const glm::vec3 start = state.range(0) == 2 ? glm::vec3(car.position().x, 0.0f, 240.0f) : car.position();
    car.setPosition(start);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.step(bench::kFrame);
        // Back to the start every 2 s, so it stays on the ground (or at the edge).
        if (++frames % 120 == 0) car.setPositionAndRotation(start, heading);
        state.ResumeTiming();
        runtime.physics().step(kStep);
    }
    state.counters["colliders"] = static_cast<double>(runtime.physics().colliderCount());
}
BENCHMARK(BM_GameplaySceneStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
