// The dynamics report: the three content cars measured on test grounds (top speed, 0-100, braking,
// climbs, mud, body roll, stability, rollovers, cost per car), then the on-foot and horse rows
// when their header is there. Each measurement builds its own ground in a fresh runtime, makes
// the car from its garage template, applies the game's tuning rules with their defaults (as the
// hub does when it creates the car) and steps 50 times a second.
//
// Prints one table: figure | target | car 1 / car 2 / car 3 | within target.
#include "bench/dynamics_row.h"

#include "content/cars.h"
#include "content/game_content.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/control/v_car_control.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"
#include "game/hub/vehicle_tuning.h"
#include "packages/vehicle/friction_preset.h"
#include "packages/vehicle/surface.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#if __has_include("walker_dynamics.h")
#include "walker_dynamics.h"
#define OFFROAD_HAS_WALKER_ROWS 1
#endif

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using pkg::vehicle::VehicleController;
using pkg::vehicle::WheelController;

constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;
constexpr int kCars = 3;

// How the car's power reaches the ground: as built (its four-wheel drive), rear wheels only, or
// four-wheel drive with the low range engaged and the centre differential locked.
enum class Drive { AsBuilt, Rear, Low };

std::string fixed(float v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

std::string perCar(const std::array<float, kCars>& v, int decimals, const char* unit) {
    return fixed(v[0], decimals) + " / " + fixed(v[1], decimals) + " / " + fixed(v[2], decimals) + " " + unit;
}

template <class F>
bool all(const std::array<float, kCars>& v, F&& ok) {
    return std::all_of(v.begin(), v.end(), ok);
}

// A heightfield 10 km square rising `degrees` toward +z, all of it one surface of the content.
void ground(float degrees, int surfaceIndex) {
    GameObject& go = GameObject::create("Ground");
    auto& terrain = go.addComponent<engine::TerrainCollider>();
    constexpr int n = 201;
    constexpr float cell = 50.0f;
    terrain.columns = terrain.rows = n;
    terrain.cellSize = cell;
    terrain.origin = {-0.5f * cell * (n - 1), 0.0f, -0.5f * cell * (n - 1)};
    terrain.heights.resize(static_cast<std::size_t>(n) * n);
    const float rise = std::tan(glm::radians(degrees));
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) terrain.heights[static_cast<std::size_t>(j) * n + i] = rise * (terrain.origin.z + cell * j);
    }
    go.addComponent<pkg::vehicle::GroundSurface>().surfaceMapIndex = surfaceIndex;
}

// Car `index` of the garage at `at`, pitched to a slope of `degrees` and turned by `yaw`, with the
// game's tuning rules applied from their defaults.
VehicleController& car(int index, glm::vec3 at, float slopeDegrees = 0.0f, float yawDegrees = 0.0f, Drive drive = Drive::AsBuilt) {
    static const std::vector<engine::Prefab> templates = content::carTemplates();
    const glm::quat rotation = glm::angleAxis(glm::radians(-slopeDegrees), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    GameObject& root = templates.at(static_cast<std::size_t>(index)).instantiate(at, rotation);
    auto& v = *root.getComponent<VehicleController>();
    v.input.takeInputFromProviders = false;
    tuning::LoadCamber(v);
    tuning::LoadSpring(v);
    tuning::LoadTorque(v);
    tuning::LoadNosPower(v);
    tuning::LoadPower(v);
    tuning::LoadSteering(v);
    auto& diffs = v.powertrain.differentials;
    const int centre = v.powertrain.rootDifferential();
    if (drive == Drive::Rear && centre >= 0) {
        diffs[static_cast<std::size_t>(centre)].torqueSplit = 1.0f;
        diffs[static_cast<std::size_t>(centre)].type = pkg::vehicle::DifferentialType::Open;
    }
    if (drive == Drive::Low) {
        v.transmission.lowRange = true;
        if (centre >= 0) diffs[static_cast<std::size_t>(centre)].type = pkg::vehicle::DifferentialType::Locked;
    }
    return v;
}

void stepSeconds(engine::Runtime& runtime, float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) runtime.step(kDt);
}

float kmh(const VehicleController& v) { return v.forwardSpeed() * 3.6f; }

float rollDegrees(const VehicleController& v) {
    return glm::degrees(std::asin(std::clamp(v.transform().right().y, -1.0f, 1.0f)));
}

float heightAboveGround(const glm::vec3& p, const engine::RigidBody& own) {
    engine::RaycastQuery q;
    q.origin = p + glm::vec3(0, 50, 0);
    q.direction = {0, -1, 0};
    q.maxDistance = 200.0f;
    q.ignoreBody = &own;
    const auto hit = Physics::raycast(q);
    return hit ? p.y - hit->point.y : p.y;
}

// --- Measurements, one car each ---------------------------------------------------------------

struct Run {
    float topSpeed = 0.0f;  // km/h
    float to100 = -1.0f;    // s, -1: never
};

// The hub's mud step, which lives in the game's hub and not on the car, with the hub's numbers.
void hubMudStep(VehicleController& v) {
    engine::RigidBody& body = *v.body();
    if (!v.isGrounded()) return;
    const bool ploughing = v.dominantGroundSurface() == content::surfaces().mud &&
                           static_cast<double>(glm::length(body.velocity())) > GameManager::kMudDragSpeed;
    body.drag = ploughing ? GameManager::kMudDrag : 0.0f;
}

// Full throttle from rest on a long flat road until the speed stops growing.
Run fullThrottle(int index, int surface, float slope, Drive drive, bool mudStep = false) {
    engine::Runtime runtime;
    ground(slope, surface);
    const float z = -4000.0f;
    VehicleController& v = car(index, {0, z * std::tan(glm::radians(slope)) + 0.3f, z}, slope, 0.0f, drive);
    stepSeconds(runtime, 2.0f);
    Run run;
    v.input.throttle = 1.0f;
    float best = 0.0f, lastGain = 0.0f;
    for (int i = 1; i <= 150 * 50; ++i) {
        if (mudStep) hubMudStep(v);  // one fixed step a frame at kDt, as the hub runs it
        runtime.step(kDt);
        const float s = kmh(v);
        if (run.to100 < 0.0f && s >= 100.0f) run.to100 = i * kDt;
        if (s > best + 0.1f) {
            best = s;
            lastGain = i * kDt;
        }
        if (i * kDt - lastGain > 8.0f) break;
    }
    run.topSpeed = best;
    return run;
}

// Full brake from 50 km/h on a flat road: metres to a stop.
float braking(int index) {
    engine::Runtime runtime;
    ground(0.0f, content::surfaces().roadIndex);
    VehicleController& v = car(index, {0, 0.3f, 0});
    stepSeconds(runtime, 2.0f);
    const float speed = 50.0f / 3.6f;
    v.body()->setVelocity(v.transform().forward() * speed);
    for (WheelController* w : v.wheels()) w->setAngularVelocity(speed / w->radius);
    const glm::vec3 from = v.transform().position();
    v.input.brake = 1.0f;
    for (int i = 0; i < 10 * 50 && v.speed() > 0.05f; ++i) runtime.step(kDt);
    return glm::length(v.transform().position() - from);
}

// Whether the car, from rest facing up a gravel slope of `degrees`, climbs 20 m in 20 s.
bool climbs(int index, float degrees, Drive drive) {
    engine::Runtime runtime;
    ground(degrees, content::surfaces().groundIndex);
    VehicleController& v = car(index, {0, 0.05f, 0}, degrees, 0.0f, drive);
    stepSeconds(runtime, 2.0f);  // the parking brake holds it meanwhile
    const glm::vec3 from = v.transform().position();
    v.input.throttle = 1.0f;
    for (int i = 0; i < 20 * 50; ++i) {
        runtime.step(kDt);
        if (glm::length(v.transform().position() - from) > 20.0f && v.transform().position().z > from.z) return true;
    }
    return false;
}

// The content's surfaces and ice: the ground left of x = 0 is ice, right of it gravel.
std::shared_ptr<const pkg::vehicle::GroundDetectionSettings> splitGripSurfaces() {
    static const auto settings = [] {
        auto s = std::make_shared<pkg::vehicle::GroundDetectionSettings>(*content::surfaces().settings);
        auto ice = std::make_shared<pkg::vehicle::SurfacePreset>();
        ice->name = "Ice";
        ice->frictionPreset = pkg::vehicle::FrictionPreset::ice();
        s->surfaceMaps.push_back({"Ice", {}, ice});
        return std::shared_ptr<const pkg::vehicle::GroundDetectionSettings>(s);
    }();
    return settings;
}

// Whether the car, from rest facing up a slope of `degrees` with its left wheels on ice and its
// right ones on gravel, climbs 20 m in 20 s, steered straight; `locked` locks all three
// differentials.
bool climbsSplitGrip(int index, float degrees, bool locked) {
    engine::Runtime runtime;
    ground(degrees, content::surfaces().groundIndex);
    const auto settings = splitGripSurfaces();
    auto* marker = engine::World::current().findObjectOfType<pkg::vehicle::GroundSurface>();
    marker->regions.push_back({{-5000.0f, -5000.0f}, {0.0f, 5000.0f}, static_cast<int>(settings->surfaceMaps.size()) - 1});
    VehicleController& v = car(index, {0, 0.05f, 0}, degrees, 0.0f, Drive::Low);
    v.groundDetection.settings = settings;
    for (auto& d : v.powertrain.differentials) {
        if (locked) d.type = pkg::vehicle::DifferentialType::Locked;
    }
    stepSeconds(runtime, 2.0f);
    const glm::vec3 from = v.transform().position();
    v.input.throttle = 1.0f;
    for (int i = 0; i < 20 * 50; ++i) {
        runtime.step(kDt);
        // The driver holds the heading: the grip side pushes the nose toward the ice.
        const glm::vec3 f = v.transform().forward();
        v.input.steering = std::clamp(-glm::degrees(std::atan2(f.x, f.z)) / 10.0f, -1.0f, 1.0f);
        if (glm::length(v.transform().position() - from) > 20.0f && v.transform().position().z > from.z) return true;
    }
    return false;
}

// Binary search to half a degree for the steepest slope `climbsAt` manages.
template <class F>
float steepest(F&& climbsAt) {
    float lo = 0.0f, hi = 50.0f;
    if (!climbsAt(lo)) return 0.0f;
    while (hi - lo > 0.5f) {
        const float mid = 0.5f * (lo + hi);
        (climbsAt(mid) ? lo : hi) = mid;
    }
    return lo;
}

float steepestClimb(int index, Drive drive) {
    return steepest([&](float degrees) { return climbs(index, degrees, drive); });
}

// Standing on a flat road, pushed sideways at its centre of mass with 0.7 of its weight (what a
// steady 0.7 g turn does to it): degrees of roll once it has settled.
float roll(int index) {
    engine::Runtime runtime;
    ground(0.0f, content::surfaces().roadIndex);
    VehicleController& v = car(index, {0, 0.3f, 0});
    stepSeconds(runtime, 2.0f);
    engine::RigidBody& body = *v.body();
    for (int i = 0; i < 3 * 50; ++i) {
        body.addForce(v.transform().right() * (0.7f * kG * body.mass));
        runtime.step(kDt);
    }
    return std::abs(rollDegrees(v));
}

// Track over twice the centre of mass's height above the ground, at rest.
float stability(int index) {
    engine::Runtime runtime;
    ground(0.0f, content::surfaces().roadIndex);
    VehicleController& v = car(index, {0, 0.3f, 0});
    stepSeconds(runtime, 3.0f);
    float minX = 1e9f, maxX = -1e9f;
    for (WheelController* w : v.wheels()) {
        const float x = v.transform().inverseTransformPoint(w->transform().position()).x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    return (maxX - minX) / (2.0f * heightAboveGround(v.body()->worldCenterOfMass(), *v.body()));
}

// Full lock at 40 km/h, speed held, on flat ground of `surface`, both ways: the largest roll seen
// (degrees; 90 or more is a rollover).
float fullLockRoll(int index, int surface) {
    float worst = 0.0f;
    for (float side : {1.0f, -1.0f}) {
        engine::Runtime runtime;
        ground(0.0f, surface);
        VehicleController& v = car(index, {0, 0.3f, 0});
        stepSeconds(runtime, 1.0f);
        v.input.throttle = 1.0f;
        for (int i = 0; i < 20 * 50 && kmh(v) < 40.0f; ++i) runtime.step(kDt);
        v.input.steering = side;
        for (int i = 0; i < 10 * 50; ++i) {
            v.input.throttle = std::clamp((40.0f - v.speed() * 3.6f) / 5.0f, 0.0f, 1.0f);
            runtime.step(kDt);
            const float tilt = glm::degrees(std::acos(std::clamp(v.transform().up().y, -1.0f, 1.0f)));
            worst = std::max(worst, tilt);
        }
    }
    return worst;
}

// Full lock at walking pace on a flat road: metres across the circle the car's centre drives.
float turningCircle(int index) {
    engine::Runtime runtime;
    ground(0.0f, content::surfaces().roadIndex);
    VehicleController& v = car(index, {0, 0.3f, 0});
    stepSeconds(runtime, 1.0f);
    v.input.steering = 1.0f;
    stepSeconds(runtime, 1.0f);  // the wheels turn to full lock first
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 30 * 50; ++i) {
        v.input.throttle = std::clamp((8.0f - v.speed() * 3.6f) / 4.0f, 0.0f, 1.0f);
        runtime.step(kDt);
        if (i > 5 * 50) {
            minX = std::min(minX, v.transform().position().x);
            maxX = std::max(maxX, v.transform().position().x);
        }
    }
    return maxX - minX;
}

// Ten seconds straight at 120 km/h on a flat road, hands off: metres it wanders sideways.
float wanderAtSpeed(int index) {
    engine::Runtime runtime;
    ground(0.0f, content::surfaces().roadIndex);
    VehicleController& v = car(index, {0, 0.3f, -4000.0f});
    stepSeconds(runtime, 1.0f);
    v.input.throttle = 1.0f;
    for (int i = 0; i < 60 * 50 && kmh(v) < 120.0f; ++i) runtime.step(kDt);
    const float startX = v.transform().position().x;
    float worst = 0.0f;
    for (int i = 0; i < 10 * 50; ++i) {
        v.input.throttle = std::clamp((120.0f - kmh(v)) / 5.0f, 0.0f, 1.0f);
        runtime.step(kDt);
        worst = std::max(worst, std::abs(v.transform().position().x - startX));
    }
    return worst;
}

// Ten minutes parked on a 20 degree gravel slope, nobody driving: millimetres it moved after
// the first two seconds.
float parkedDrift(int index) {
    engine::Runtime runtime;
    ground(20.0f, content::surfaces().groundIndex);
    VehicleController& v = car(index, {0, 0.05f, 0}, 20.0f);
    stepSeconds(runtime, 2.0f);
    const glm::vec3 from = v.transform().position();
    stepSeconds(runtime, 600.0f);
    return 1000.0f * glm::length(v.transform().position() - from);
}

// Microseconds of a fixed step with `count` cars driving circles on flat ground, their camera
// rigs switched off: the row is what the car's physics costs, and a rig's camera brain looks
// through every virtual camera of the scene each frame (a cost of the cameras, growing with the
// square of the count).
float stepCost(int count) {
    engine::Runtime runtime;
    ground(0.0f, content::surfaces().groundIndex);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    std::vector<VehicleController*> cars;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at(40.0f * static_cast<float>(i % side), 0.3f, 40.0f * static_cast<float>(i / side));
        VehicleController& v = car(i % kCars, at);
        v.input.throttle = 0.4f;
        v.input.steering = 0.6f;
        if (engine::Transform* rig = v.transform().find("CameraRig")) rig->gameObject().setActive(false);
        cars.push_back(&v);
    }
    stepSeconds(runtime, 3.0f);
    // The fastest of several blocks: other work on the machine only ever adds time.
    constexpr int blocks = 6, steps = 100;
    double best = 1e30;
    for (int b = 0; b < blocks; ++b) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i) runtime.step(kDt);
        best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / steps);
    }
    return static_cast<float>(best);
}

struct PitRun {
    float outAfter = -1.0f;  // s, -1: still in the pit
    float reached = 0.0f;    // m east of the middle, at the end
};

std::string pitText(const PitRun& r) {
    return r.outAfter < 0.0f ? "stuck " + fixed(r.reached, 1) + " m from the middle" : "out in " + fixed(r.outAfter, 1) + " s";
}

// The open world's car set down at rest in the middle of the scene's mud pit, facing its east
// wall, with the hub's own mud step: 30 s at full throttle.
PitRun pitRun(Drive drive) {
    constexpr glm::vec2 pitMin{30.0f, 8.0f}, pitMax{50.0f, 24.0f};
    constexpr glm::vec3 middle{40.0f, 0.0f, 16.0f};
    engine::Runtime runtime;
    content::registerContent(runtime);
    resetHandOverValues();
    ModeSelection::Modes = ModeSelection::GameModes::OpenWorldMode;
    runtime.loadSceneNow(0);
    runtime.loadSceneNow(content::kGameplayScene);
    stepSeconds(runtime, 2.0f);
    GameManager* hub = GameManager::_instance.get();
    PitRun run;
    if (!hub || !hub->_selectedCar || !hub->vehicle || !hub->Character) return run;
    hub->Character->transform().setPosition(
        hub->_selectedCar->getComponent<VCarControl>()->PlayerPositionSystem.sitPoint->transform().position() + glm::vec3(0, 0.05f, 0));
    stepSeconds(runtime, 0.5f);
    hub->EnterInCar();  // the hub's mud step runs while the player drives
    stepSeconds(runtime, 4.6f);
    VehicleController& v = *hub->vehicle;
    v.input.takeInputFromProviders = false;
    const int centre = v.powertrain.rootDifferential();
    if (centre >= 0) v.powertrain.differentials[static_cast<std::size_t>(centre)].torqueSplit = drive == Drive::Rear ? 1.0f : 0.5f;
    hub->_selectedCar->transform().setPositionAndRotation(middle + glm::vec3(0, 0.2f, 0), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    hub->_selectedCarRigidbody->setVelocity(glm::vec3(0.0f));
    stepSeconds(runtime, 2.0f);
    v.input.throttle = 1.0f;
    for (int i = 1; i <= 30 * 50; ++i) {
        runtime.step(kDt);
        const glm::vec3 p = v.transform().position();
        if (p.x < pitMin.x || p.x > pitMax.x || p.z < pitMin.y || p.z > pitMax.y) {
            run.outAfter = i * kDt;
            break;
        }
    }
    run.reached = v.transform().position().x - middle.x;
    return run;
}

// --- The rows ---------------------------------------------------------------------------------

template <class F>
std::array<float, kCars> eachCar(F&& measure) {
    std::array<float, kCars> out{};
    for (int i = 0; i < kCars; ++i) out[static_cast<std::size_t>(i)] = measure(i);
    return out;
}

std::vector<bench::DynamicsRow> measureVehicleDynamics() {
    using bench::DynamicsRow;
    const content::Surfaces& s = content::surfaces();
    std::vector<DynamicsRow> rows;

    std::array<Run, kCars> road{};
    for (int i = 0; i < kCars; ++i) road[static_cast<std::size_t>(i)] = fullThrottle(i, s.roadIndex, 0.0f, Drive::AsBuilt);
    std::array<float, kCars> top{}, to100{};
    for (int i = 0; i < kCars; ++i) {
        top[static_cast<std::size_t>(i)] = road[static_cast<std::size_t>(i)].topSpeed;
        to100[static_cast<std::size_t>(i)] = road[static_cast<std::size_t>(i)].to100;
    }
    rows.push_back({"top speed", "140-180 km/h", perCar(top, 0, "km/h"), all(top, [](float v) { return v >= 140 && v <= 180; }), ""});
    const bool allReach = all(to100, [](float v) { return v >= 0.0f; });
    rows.push_back({"0-100 km/h", "9-15 s", perCar(to100, 1, "s"), all(to100, [](float v) { return v >= 9 && v <= 15; }),
                    allReach ? "" : "-1: never reaches 100"});

    const auto brake = eachCar(braking);
    rows.push_back({"braking 50-0 on road", "10-16 m", perCar(brake, 1, "m"), all(brake, [](float v) { return v >= 10 && v <= 16; }), ""});

    const auto climb4 = eachCar([](int i) { return steepestClimb(i, Drive::Low); });
    rows.push_back({"steepest climb from rest, gravel, 4WD", ">= 35 deg", perCar(climb4, 1, "deg"),
                    all(climb4, [](float v) { return v >= 35; }), "low range, centre differential locked"});
    const auto climb2 = eachCar([](int i) { return steepestClimb(i, Drive::Rear); });
    rows.push_back({"steepest climb from rest, gravel, 2WD", ">= 15 deg", perCar(climb2, 1, "deg"),
                    all(climb2, [](float v) { return v >= 15; }), "rear wheels driven, high range"});

    const auto splitOpen = eachCar([](int i) { return steepest([&](float d) { return climbsSplitGrip(i, d, false); }); });
    const auto splitLocked = eachCar([](int i) { return steepest([&](float d) { return climbsSplitGrip(i, d, true); }); });
    bool locksHelp = true;
    for (int i = 0; i < kCars; ++i) {
        locksHelp = locksHelp && splitLocked[static_cast<std::size_t>(i)] >= splitOpen[static_cast<std::size_t>(i)] + 1.0f;
    }
    rows.push_back({"steepest climb, left wheels on ice, low range (kept)", "locks climb steeper than open axles",
                    "open axles " + perCar(splitOpen, 1, "deg") + "; all locked " + perCar(splitLocked, 1, "deg"), locksHelp,
                    "centre locked in both"});

    const auto mud4 = eachCar([&](int i) { return fullThrottle(i, s.mudIndex, 0.0f, Drive::AsBuilt, true).topSpeed; });
    const auto mud2 = eachCar([&](int i) { return fullThrottle(i, s.mudIndex, 0.0f, Drive::Rear, true).topSpeed; });
    const auto mudSlope = eachCar([&](int i) { return fullThrottle(i, s.mudIndex, 10.0f, Drive::AsBuilt, true).topSpeed; });
    const char* mudNote = "with the hub's mud step (drag 2 1/s above 0.4 m/s)";
    rows.push_back({"full throttle on flat mud, 4WD", "< 60 km/h", perCar(mud4, 1, "km/h"), all(mud4, [](float v) { return v < 60; }), mudNote});
    rows.push_back({"full throttle on flat mud, 2WD", "< 40 km/h", perCar(mud2, 1, "km/h"), all(mud2, [](float v) { return v < 40; }), mudNote});
    bool slower = true;
    for (int i = 0; i < kCars; ++i) slower = slower && mudSlope[static_cast<std::size_t>(i)] < mud4[static_cast<std::size_t>(i)];
    rows.push_back({"full throttle up a 10 deg mud slope, 4WD", "slower than flat mud", perCar(mudSlope, 1, "km/h"), slower, mudNote});
    const PitRun pit2 = pitRun(Drive::Rear), pit4 = pitRun(Drive::AsBuilt);
    rows.push_back({"the scene's mud pit from its middle, full throttle, 2WD / 4WD (car 1)", "2WD stuck for 30 s; 4WD out",
                    pitText(pit2) + " / " + pitText(pit4), pit2.outAfter < 0.0f && pit4.outAfter > 0.0f,
                    "the open-world scene through its hub; the walls are 11 deg of mud"});

    const auto rolls = eachCar(roll);
    rows.push_back({"body roll at 0.7 g", "3-8 deg", perCar(rolls, 1, "deg"), all(rolls, [](float v) { return v >= 3 && v <= 8; }), ""});
    const auto ssf = eachCar(stability);
    rows.push_back({"static stability factor", "1.1-1.6", perCar(ssf, 2, ""), all(ssf, [](float v) { return v >= 1.1f && v <= 1.6f; }), ""});
    const auto lockGround = eachCar([&](int i) { return fullLockRoll(i, s.groundIndex); });
    const auto lockRoad = eachCar([&](int i) { return fullLockRoll(i, s.roadIndex); });
    rows.push_back({"full-lock turn at 40 km/h, flat ground: largest tilt", "no rollover (< 90 deg)", perCar(lockGround, 1, "deg"),
                    all(lockGround, [](float v) { return v < 60; }), ""});
    rows.push_back({"full-lock turn at 40 km/h, flat road: largest tilt", "no rollover (< 90 deg)", perCar(lockRoad, 1, "deg"),
                    all(lockRoad, [](float v) { return v < 60; }), "road grip 1.0, more than the ground's"});

    const auto circles = eachCar(turningCircle);
    const std::array<float, kCars> circlesBefore{8.4f, 12.0f, 16.7f};  // measured before the cars were redesigned
    bool kept = true;
    for (int i = 0; i < kCars; ++i) kept = kept && std::abs(circles[static_cast<std::size_t>(i)] - circlesBefore[static_cast<std::size_t>(i)]) < 0.5f;
    rows.push_back({"turning circle at full lock (kept)", "as before, 8.4 / 12.0 / 16.7 m", perCar(circles, 1, "m"), kept,
                    "the path of the car's centre"});
    const auto wander = eachCar(wanderAtSpeed);
    rows.push_back({"straight at 120 km/h for 10 s, hands off (kept)", "< 0.5 m sideways", perCar(wander, 2, "m"),
                    all(wander, [](float v) { return v < 0.5f; }), ""});
    const auto drift = eachCar(parkedDrift);
    rows.push_back({"parked 10 minutes on a 20 deg gravel slope (kept)", "0 mm", perCar(drift, 1, "mm"), all(drift, [](float v) { return v < 0.5f; }),
                    "asleep after its first second"});

    const int counts[] = {1, 4, 16, 64};
    std::string cost;
    float worst = 0.0f, least = 1e9f;
    const float empty = stepCost(0);  // the runtime's own step, with the ground alone
    for (int n : counts) {
        const float us = (stepCost(n) - empty) / static_cast<float>(n);
        worst = std::max(worst, us);
        least = std::min(least, us);
        cost += (cost.empty() ? "" : " / ") + std::to_string(n) + ": " + fixed(us, 1);
    }
    rows.push_back({"physics cost per driving car (1 / 4 / 16 / 64 cars)", "<= 10 us, linear", cost + " us", worst <= 10.0f && worst < 2.0f * least,
                    "a fixed step with the cars less one without, over the cars; camera rigs off; one core, fastest of 6 x 100 steps"});
    return rows;
}

void print(const std::vector<bench::DynamicsRow>& rows) {
    for (const bench::DynamicsRow& r : rows) {
        std::printf("| %s | %s | %s | %s | %s |\n", r.figure.c_str(), r.target.c_str(), r.measured.c_str(),
                    r.withinTarget ? "yes" : "NO", r.note.c_str());
    }
}

}  // namespace

int main() {
    std::printf("| figure | target | car 1 / car 2 / car 3 | within target | note |\n|---|---|---|---|---|\n");
    print(measureVehicleDynamics());
#ifdef OFFROAD_HAS_WALKER_ROWS
    print(bench::measureWalkerDynamics());
#endif
    return 0;
}
