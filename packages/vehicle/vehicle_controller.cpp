#include "packages/vehicle/vehicle_controller.h"

#include "packages/vehicle/contact_solver.h"
#include "packages/vehicle/nitrous_module.h"
#include "packages/vehicle/trailer.h"
#include "packages/vehicle/vehicle_registry.h"
#include "packages/vehicle/wheel_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pkg::vehicle {

namespace {
constexpr float kRPMPerRadPerSec = 60.0f / (2.0f * std::numbers::pi_v<float>);
constexpr float kTractionMargin = 0.97f;    // of the driven tyres' peak grip traction control allows
constexpr float kPedalPressed = 0.1f;
constexpr float kParkingSpeed = 2.0f / 3.6f;  // m/s below which a car with no pedal pressed parks
constexpr float kRestSpeed = 0.05f;           // m/s and rad/s a parked car counts as still below
constexpr float kSleepAfter = 1.0f;           // s parked and still before its body sleeps
}

std::vector<WheelController*> VehicleController::activeVehicleWheels() {
    VehicleController* vehicle = activeVehicle();
    if (!vehicle) return {};
    return vehicle->gameObject().getComponentsInChildren<WheelController>();
}

VehicleController* VehicleController::activeVehicle() {
    VehicleRegistry& r = VehicleRegistry::current();
    if (VehicleController* chosen = r.chosen.get(); chosen && chosen->isActiveAndEnabled()) return chosen;
    for (auto it = r.enabled.rbegin(); it != r.enabled.rend(); ++it) {
        if (VehicleController* v = it->get(); v && v->isActiveAndEnabled()) return v;
    }
    return nullptr;
}

void VehicleController::setActiveVehicle(VehicleController* vehicle) {
    VehicleRegistry::current().chosen = engine::Ref<VehicleController>(vehicle);
}

void VehicleController::onEnable() {
    auto& list = VehicleRegistry::current().enabled;
    std::erase_if(list, [this](const engine::Ref<VehicleController>& v) { return !v || v.get() == this; });
    list.emplace_back(this);
}

void VehicleController::onDisable() {
    auto& list = VehicleRegistry::current().enabled;
    std::erase_if(list, [this](const engine::Ref<VehicleController>& v) { return !v || v.get() == this; });
}

engine::RigidBody* VehicleController::body() const { return body_.get(); }

float VehicleController::speed() const {
    const engine::RigidBody* b = body_.get();
    return b ? glm::length(b->velocity()) : 0.0f;
}

float VehicleController::forwardSpeed() const {
    const engine::RigidBody* b = body_.get();
    return b ? glm::dot(b->velocity(), transform().forward()) : 0.0f;
}

bool VehicleController::isGrounded() const {
    const auto all = wheels();
    return std::any_of(all.begin(), all.end(), [](const WheelController* w) { return w->isGrounded(); });
}

NitrousModule* VehicleController::nitrous() const { return getComponent<NitrousModule>(); }

void VehicleController::awake() {
    if (!gameObject().getComponentsInChildren<WheelController>().empty()) setUp();
}

void VehicleController::start() {
    if (!setUp_ || powertrain.wheels().empty()) setUp();
}

void VehicleController::refreshWheels() { setUp(); }

void VehicleController::setUp() {
    body_ = engine::Ref<engine::RigidBody>(getComponent<engine::RigidBody>());
    const std::vector<WheelController*> found = gameObject().getComponentsInChildren<WheelController>();
    std::vector<engine::Ref<WheelController>> refs(found.begin(), found.end());
    powertrain.setWheels(refs);
    groundDetection.setWheels(refs);
    // A layout filled in earlier names the old wheels: fill it in again for the new ones.
    if (filledLayout_) powertrain.differentials.clear();
    filledLayout_ = false;
    if (powertrain.differentials.empty()) fillDefaultLayout(found);
    surfaceParticles.setUp(found, groundDetection.settings.get());
    setUp_ = true;
}

void VehicleController::fillDefaultLayout(const std::vector<WheelController*>& wheels) {
    struct Placed {
        WheelController* wheel;
        glm::vec3 local;
    };
    std::vector<Placed> placed;
    for (WheelController* w : wheels) placed.push_back({w, transform().inverseTransformPoint(w->transform().position())});
    const bool anySteered = std::any_of(wheels.begin(), wheels.end(), [](const WheelController* w) { return w->steered; });
    if (placed.size() != 4) return;  // no layout to guess: every wheel gets an equal share
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.local.z > b.local.z; });
    auto byX = [](const Placed& a, const Placed& b) { return a.local.x < b.local.x; };
    std::sort(placed.begin(), placed.begin() + 2, byX);
    std::sort(placed.begin() + 2, placed.end(), byX);
    powertrain.differentials = Powertrain::fourWheelLayout(*placed[0].wheel, *placed[1].wheel, *placed[2].wheel,
                                                           *placed[3].wheel, powertrain.defaultCentreSplit);
    filledLayout_ = true;
    if (!anySteered) placed[0].wheel->steered = placed[1].wheel->steered = true;
}

float VehicleController::tractionLimited(float torque) const {
    const float share = std::isfinite(tractionControl) ? std::clamp(tractionControl, 0.0f, 1.0f) : 0.0f;
    if (share <= 0.0f || torque == 0.0f) return torque;
    // Just under the peak, so the treads keep their hold rather than reach it and let go.
    const float grip = kTractionMargin * powertrain.gripTorque();
    const float asked = std::abs(torque);
    if (asked <= grip) return torque;
    return std::copysign(grip + (1.0f - share) * (asked - grip), torque);
}

float VehicleController::drivenWheelRadius(const std::vector<WheelController*>& wheels) const {
    if (wheels.empty()) return 0.35f;
    float sum = 0.0f;
    for (const WheelController* w : wheels) sum += w->radius;
    return sum / static_cast<float>(wheels.size());
}

void VehicleController::fixedUpdate() {
    engine::RigidBody* rb = body_.get();
    if (!rb) {
        if (!warnedNoBody_) Debug::LogError("VehicleController on " + gameObject().name + " has no RigidBody; it will not drive.");
        warnedNoBody_ = true;
        return;
    }
    const float dt = engine::Runtime::current().time().deltaTime();
    input.collect(activeVehicle() == this);

    std::vector<WheelController*> live;
    for (WheelController* w : powertrain.wheels()) {
        if (w->isActiveAndEnabled()) live.push_back(w);
    }
    const float along = forwardSpeed();
    const Pedals asked{input.throttle, input.brake};
    const Pedals demand = transmission.update(asked, along, drivenWheelRadius(live), engine.revLimiter, dt);
    // The parking brake: on when the car is all but standing with no pedal pressed, off with
    // the first pedal, whatever speed it has gained meanwhile (a held car does not let go).
    // Velocities set by code let it go too, so a car a mission sets moving rolls at the speed it
    // was given, and takes hold again once slow.
    const bool pedal = asked.throttle > kPedalPressed || asked.brake > kPedalPressed;
    if (rb->velocitySets() != seenVelocitySets_) {
        seenVelocitySets_ = rb->velocitySets();
        parked_ = false;
    }
    parked_ = parkingBrake && !pedal && (parked_ || std::abs(along) < kParkingSpeed);
    if (parked_ && !rb->isSleeping()) {
        // Towed on a hitch, it rolls with the car that pulls it (whose pull keeps it awake;
        // asleep, it skips the look-up).
        const Trailer* towed = getComponent<Trailer>();
        if (towed && towed->isHitched()) parked_ = false;
    }
    brakes.take(demand.throttle, demand.brake, parked_);
    steering.update(input.steering, dt);
    if (!rb->isActiveAndEnabled() || rb->isKinematic) return;
    if (!restAsleep(*rb, live, dt)) {
        // Asleep the wheels keep what they stood on; a surface change made by code still shows.
        groundDetection.step();
        return;
    }

    for (WheelController* w : live) {
        w->setSteerAngle(w->steered ? steering.angle() : 0.0f);
        w->castSuspension(*rb);
    }
    groundDetection.step();
    for (WheelController* w : live) w->applySuspension(*rb);

    const float ratio = transmission.ratio();
    const float drivenRPM = powertrain.inputSpeed() * ratio * kRPMPerRadPerSec;
    const NitrousModule* boost = nitrous();
    const float flywheel = engine.update(drivenRPM, brakes.throttleInput(), boost ? boost->powerScale() : 1.0f,
                                         transmission.gear() != 0, dt);
    powertrain.distribute(tractionLimited(flywheel * ratio * transmission.efficiency));
    const int wheelCount = static_cast<int>(live.size());
    for (WheelController* w : live) w->setBrakeTorque(brakes.torque(rb->mass, w->radius, wheelCount));
    // Put somewhere else by code, the treads take hold where it now stands.
    const bool moved = rb->movesByCode() != seenMoves_;
    seenMoves_ = rb->movesByCode();
    pushed_ = ContactSolver::solve(*rb, live, &powertrain, dt, parked_ && !moved);

    const glm::vec3 v = rb->velocity();
    if (std::isfinite(airDrag) && airDrag > 0.0f) rb->addForce(-airDrag * glm::length(v) * v);
    surfaceParticles.update();
}

bool VehicleController::restAsleep(engine::RigidBody& rb, const std::vector<WheelController*>& wheels, float dt) {
    if (!parked_) {
        restTimer_ = 0.0f;
        if (rb.isSleeping()) rb.wakeUp();
        return true;
    }
    // Parked, asleep and untouched: nothing to do until something wakes the body, or code
    // changes the suspension it rests on (the garage's tuning).
    if (rb.isSleeping()) {
        if (!suspensionChanged(wheels)) return false;
        rb.wakeUp();
    }
    const bool onWheels = !wheels.empty() && std::all_of(wheels.begin(), wheels.end(), [](const WheelController* w) { return w->isGrounded(); });
    // Held in place while something pushes it, it stands still but is not at rest.
    const bool still = onWheels && !pushed_ && glm::length(rb.velocity()) < kRestSpeed &&
                       glm::length(rb.angularVelocity()) < kRestSpeed;
    restTimer_ = still ? restTimer_ + dt : 0.0f;
    if (restTimer_ < kSleepAfter) return true;
    restTimer_ = 0.0f;
    for (WheelController* w : wheels) w->setAngularVelocity(0.0f);
    restSuspension_.clear();
    for (const WheelController* w : wheels) restSuspension_.push_back(suspensionOf(*w));
    rb.sleep();
    return false;
}

VehicleController::WheelRest VehicleController::suspensionOf(const WheelController& w) {
    return {w.maxSpringLength, w.springStiffness, w.radius, w.mass};
}

bool VehicleController::suspensionChanged(const std::vector<WheelController*>& wheels) const {
    if (wheels.size() != restSuspension_.size()) return true;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (!(suspensionOf(*wheels[i]) == restSuspension_[i])) return true;
    }
    return false;
}

void VehicleController::update() {
    const float limiter = engine.revLimiter > 0.0f ? engine.revLimiter : 1.0f;
    sound.update(engine.rpm() / limiter, brakes.throttleInput());
}

}  // namespace pkg::vehicle
