#pragma once
// A drivable car: on the car's root object, beside its RigidBody, with WheelController children.
// Each physics step it takes the driver's input, picks the gear, steers, runs the wheels'
// suspension, turns engine torque through the gearbox and differentials into wheel torque, and
// lets the contact solver find the tread forces.
//
// Set-up happens when it wakes (a car built in one go, as templates are, has its wheels by
// then) or at its first frame; refreshWheels() redoes it after wheels are added or removed
// (differentials it filled in itself are made afresh; ones content gave are kept).
// A car built without differentials gets front, rear and centre ones from its wheel layout
// (four wheels: two front, two rear) with Powertrain::defaultCentreSplit, and a car with no
// steered wheel steers its front pair.
//
// With no pedal pressed below 2 km/h the parking brake holds it (every wheel's full brake, so up
// to the grip's slope) until a pedal is pressed or code sets its velocity; parked and still for
// a second, its body sleeps and its steps cost nothing until a pedal, a touch, a force or a move
// by code wakes it.
//
// The active vehicle (the one the input providers drive and the one game code means by "the
// car") is the one chosen with setActiveVehicle while it is switched on, else the one switched
// on most recently.

#include "packages/vehicle/brakes.h"
#include "packages/vehicle/ground_detection.h"
#include "packages/vehicle/powertrain.h"
#include "packages/vehicle/steering.h"
#include "packages/vehicle/surface_particles.h"
#include "packages/vehicle/transmission.h"
#include "packages/vehicle/vehicle_engine.h"
#include "packages/vehicle/vehicle_input_handler.h"
#include "packages/vehicle/vehicle_sound.h"

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <memory>
#include <vector>

namespace engine {
class RigidBody;
}

namespace pkg::vehicle {

class NitrousModule;
class WheelController;

class VehicleController : public engine::Behaviour {
public:
    Engine engine;
    Transmission transmission;
    Brakes brakes;
    Steering steering;
    Powertrain powertrain;
    GroundDetection groundDetection;
    SurfaceParticles surfaceParticles;
    VehicleInputHandler input;
    VehicleSound sound;
    float airDrag = 0.45f;  ///< kg/m: air holds the car back with this x speed^2 (N)
    // 0 off .. 1: the share of the drive torque beyond what the driven tyres can carry (their
    // peak grip under this step's loads, through the differentials) that traction control takes away.
    float tractionControl = 0.6f;
    // Off: the parking brake never takes hold (and the car never sleeps), for as long as
    // something else moves it: the winch pulling it, code driving it. A pedal still brakes. A
    // car that is also a Trailer lets go by itself while hitched.
    bool parkingBrake = true;

    static VehicleController* activeVehicle();
    // The switched-on wheels below the active vehicle; none without one.
    static std::vector<WheelController*> activeVehicleWheels();
    // Makes `vehicle` the active one while it stays switched on; null returns to the rule of
    // the most recently switched on.
    static void setActiveVehicle(VehicleController* vehicle);

    engine::RigidBody* body() const;
    float speed() const;         ///< m/s, length of the body's velocity
    float forwardSpeed() const;  ///< m/s along the car's forward axis, negative when backing
    bool isGrounded() const;     ///< any wheel on the ground
    std::shared_ptr<const SurfacePreset> dominantGroundSurface() const { return groundDetection.dominantSurface(); }
    float throttleInput() const { return brakes.throttleInput(); }  ///< drive demand of the last physics step
    bool isParked() const { return parked_; }  ///< the parking brake holds it (see fixedUpdate)
    std::vector<WheelController*> wheels() const { return powertrain.wheels(); }
    NitrousModule* nitrous() const;

    void refreshWheels();

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void update() override;

private:
    void setUp();
    void fillDefaultLayout(const std::vector<WheelController*>& wheels);
    float tractionLimited(float torque) const;  // N m at the gearbox output
    float drivenWheelRadius(const std::vector<WheelController*>& wheels) const;
    // Puts a parked car that has stood still a while to sleep and wakes it when driven; false
    // while it sleeps (the step has nothing to do).
    bool restAsleep(engine::RigidBody& body, const std::vector<WheelController*>& wheels, float dt);
    struct WheelRest {  // what a wheel rests on: a change to it wakes a sleeping car
        float springLength, stiffness, radius, mass;
        bool operator==(const WheelRest&) const = default;
    };
    static WheelRest suspensionOf(const WheelController& wheel);
    bool suspensionChanged(const std::vector<WheelController*>& wheels) const;

    engine::Ref<engine::RigidBody> body_;
    bool parked_ = false;
    unsigned seenVelocitySets_ = 0;  // the body's velocitySets() when last looked at
    unsigned seenMoves_ = 0;         // the body's movesByCode() when last looked at
    float restTimer_ = 0.0f;  // s parked and still
    bool pushed_ = false;     // the last step's tyre solve found the held treads moved off their points
    std::vector<WheelRest> restSuspension_;  // the wheels' settings when it fell asleep
    bool setUp_ = false;
    bool filledLayout_ = false;  // the differentials were made from the wheel layout
    bool warnedNoBody_ = false;
};

}  // namespace pkg::vehicle
