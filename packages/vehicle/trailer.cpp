/*
 * Rolls a towed body on its own wheels. Set-up collects the body and the child wheels and notes
 * whether a VehicleController shares the object; if so, the fixed step leaves the wheels alone.
 * Otherwise each step sets steering, torques and suspension wheel by wheel, then solves the tyre
 * contacts of all of them together. The hitch link read here is written by TrailerHitch.
 */
#include "packages/vehicle/trailer.h"

#include "packages/vehicle/contact_solver.h"
#include "packages/vehicle/trailer_hitch.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <cmath>

namespace pkg::vehicle {

glm::vec3 Trailer::worldCouplingPoint() const { return transform().transformPoint(couplingPoint); }

engine::RigidBody* Trailer::body() const {
    // Looks the body up directly while none is cached, so a hitch can ask before awake() has run.
    if (!body_) return getComponent<engine::RigidBody>();
    return body_.get();
}

void Trailer::findWheels() {
    body_ = engine::Ref<engine::RigidBody>(getComponent<engine::RigidBody>());
    ownWheels_ = getComponent<VehicleController>() == nullptr;
    wheels_.clear();
    for (WheelController* w : gameObject().getComponentsInChildren<WheelController>()) wheels_.emplace_back(w);
}

void Trailer::awake() { findWheels(); }

void Trailer::start() {
    // A second try for wheels that were not there yet in awake(); once some are found the list is
    // not rebuilt here.
    if (wheels_.empty()) findWheels();
}

void Trailer::fixedUpdate() {
    engine::RigidBody* rb = body_.get();
    if (!ownWheels_ || !rb || !rb->isActiveAndEnabled() || rb->isKinematic) return;
    const float dt = engine::Runtime::current().time().deltaTime();
    std::vector<WheelController*> wheels;
    for (const auto& ref : wheels_) {
        if (WheelController* w = ref.get(); w && w->isActiveAndEnabled()) wheels.push_back(w);
    }
    // Hitching releases the brake on the next step, as the torque is set anew each time.
    const float brake = (brakeWhenParked && !isHitched()) ? parkingBrakeTorque : 0.0f;
    const glm::vec3 forward = transform().forward();
    const glm::vec3 right = transform().right();
    for (WheelController* w : wheels) {
        float castor = 0.0f;
        if (w->steered) {
            const glm::vec3 travel = rb->pointVelocity(w->transform().position());
            const float along = glm::dot(travel, forward);
            const float across = glm::dot(travel, right);
            // Below walking pace the direction means little; the castor keeps its angle.
            if (along * along + across * across > 0.25f) {
                // The angle is taken from the velocity at the wheel, not at the body's centre, so
                // it includes the trailer's turning. Moving 3 m/s forward and 1 m/s to the right
                // gives about 18 degrees; 1 and 1 would give 45 and is held to 40 by default.
                castor = glm::degrees(std::atan2(across, std::abs(along)));
                castor = std::clamp(castor, -maxCastorAngle, maxCastorAngle);
            } else {
                castor = w->steerAngle();
            }
        }
        w->setSteerAngle(castor);
        w->setDriveTorque(0.0f);
        w->setBrakeTorque(brake);
        w->castSuspension(*rb);
        w->applySuspension(*rb);
    }
    // Runs after the loop because the solver takes the wheels as one set, each with its steering,
    // torques and suspension for this step already applied.
    ContactSolver::solve(*rb, wheels, nullptr, dt);
}

}  // namespace pkg::vehicle
