#pragma once
// Shared by the vehicle tests: a fresh runtime with flat ground, and a four-wheeled car (and a
// trailer) built the way a template builds them.

#include "tests/packages/support/flat_ground.h"
#include "tests/engine/support/engine_fixture.h"

#include "packages/vehicle/trailer.h"
#include "packages/vehicle/trailer_hitch.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

#include <glm/glm.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace vehicletest {

using engine::GameObject;
using pkg::vehicle::VehicleController;
using pkg::vehicle::WheelController;

struct CarSpec {
    std::string name = "Car";
    glm::vec3 position{0.0f, 0.8f, 0.0f};
    float power = 150.0f;           // kW
    float springLength = 0.4214f;   // m
    float centreSplit = 1.0f;       // rear drive
    std::shared_ptr<const pkg::vehicle::GroundDetectionSettings> ground;

    static CarSpec named(std::string name, glm::vec3 position = {0.0f, 0.8f, 0.0f}) {
        CarSpec spec;
        spec.name = std::move(name);
        spec.position = position;
        return spec;
    }
};

class VehicleTest : public enginetest::EngineTest {
protected:
    using GameObject = engine::GameObject;
    using VehicleController = pkg::vehicle::VehicleController;
    using WheelController = pkg::vehicle::WheelController;

    static constexpr float kHalfTrack = 0.8f;  // m, wheel from the centre line
    static constexpr float kHalfBase = 1.3f;   // m, axle from the centre

    // A flat heightfield at y = 0, 1 km square around the origin.
    GameObject& flatGround() { return packagetest::flatGround(101, 10.0f).gameObject(); }

    // A plane rising `rise` metres per metre toward +z.
    GameObject& slope(float rise) {
        GameObject& go = GameObject::create("Slope");
        auto& terrain = go.addComponent<engine::TerrainCollider>();
        terrain.columns = terrain.rows = 41;
        terrain.cellSize = 5.0f;
        terrain.origin = {-100.0f, 0.0f, -100.0f};
        terrain.heights.resize(41 * 41);
        for (int j = 0; j < 41; ++j) {
            for (int i = 0; i < 41; ++i) terrain.heights[j * 41 + i] = rise * (terrain.origin.z + 5.0f * static_cast<float>(j));
        }
        return go;
    }

    // Wheels front-left, front-right, rear-left, rear-right, input taken from code.
    VehicleController& car(const CarSpec& spec = {}) {
        engine::BuildScope scope;
        GameObject& root = GameObject::create(spec.name);
        root.transform().setPosition(spec.position);
        auto& body = root.addComponent<engine::RigidBody>();
        body.mass = 1500.0f;
        auto& chassis = root.addComponent<engine::BoxCollider>();
        chassis.size = {1.8f, 0.5f, 4.0f};
        chassis.center = {0.0f, 0.35f, 0.0f};
        body.setCenterOfMass({0.0f, -0.15f, 0.0f});
        for (float z : {kHalfBase, -kHalfBase}) {
            for (float x : {-kHalfTrack, kHalfTrack}) {
                GameObject& w = GameObject::create("Wheel", &root.transform());
                w.transform().setLocalPosition({x, 0.0f, z});
                w.addComponent<WheelController>().maxSpringLength = spec.springLength;
            }
        }
        auto& vehicle = root.addComponent<VehicleController>();
        vehicle.engine.maxPower = spec.power;
        vehicle.powertrain.defaultCentreSplit = spec.centreSplit;
        vehicle.input.takeInputFromProviders = false;
        vehicle.groundDetection.settings = spec.ground;
        return vehicle;
    }

    // A four-wheeled trailer whose coupling point is 2 m ahead of its centre; its front wheels
    // are castors, like a towed car's.
    pkg::vehicle::Trailer& trailer(glm::vec3 position) {
        engine::BuildScope scope;
        GameObject& root = GameObject::create("Trailer");
        root.transform().setPosition(position);
        auto& body = root.addComponent<engine::RigidBody>();
        body.mass = 500.0f;
        auto& box = root.addComponent<engine::BoxCollider>();
        box.size = {1.6f, 0.5f, 2.4f};
        box.center = {0.0f, 0.4f, 0.0f};
        body.setCenterOfMass({0.0f, 0.1f, 0.0f});
        for (float z : {0.9f, -0.9f}) {
            for (float x : {-kHalfTrack, kHalfTrack}) {
                GameObject& w = GameObject::create("TrailerWheel", &root.transform());
                w.transform().setLocalPosition({x, 0.0f, z});
                w.addComponent<WheelController>().steered = z > 0.0f;
            }
        }
        auto& t = root.addComponent<pkg::vehicle::Trailer>();
        t.couplingPoint = {0.0f, 0.0f, 2.0f};
        return t;
    }

    pkg::vehicle::TrailerHitch& hitch(VehicleController& vehicle) {
        GameObject& go = GameObject::create("Hitch", &vehicle.transform());
        go.transform().setLocalPosition({0.0f, 0.0f, -2.2f});
        return go.addComponent<pkg::vehicle::TrailerHitch>();
    }

    // Degrees of yaw from +z, positive toward +x (a right turn).
    static float heading(const VehicleController& v) {
        const glm::vec3 f = v.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    static WheelController& wheel(VehicleController& v, int index) { return *v.wheels().at(index); }

    void drive(VehicleController& v, float throttle, float brake, float steering, float seconds) {
        v.input.throttle = throttle;
        v.input.brake = brake;
        v.input.steering = steering;
        stepFor(seconds);
    }
};

}  // namespace vehicletest
