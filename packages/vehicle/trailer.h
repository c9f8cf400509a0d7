#pragma once
// Something a car can tow: a body with a coupling point, and wheels (WheelController children)
// that roll freely while towed and brake while parked. Wheels marked `steered` are castors:
// they turn to follow the way they travel, as the front axle of a towed car or a dolly does.
// A towed car that has its own VehicleController keeps driving its wheels itself.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class RigidBody;
}

namespace pkg::vehicle {

class TrailerHitch;
class WheelController;

class Trailer : public engine::Behaviour {
public:
    glm::vec3 couplingPoint{0.0f, 0.0f, 2.0f};  ///< in the trailer's local space: where the hitch holds it
    bool brakeWhenParked = true;                ///< wheels brake while not hitched
    float parkingBrakeTorque = 1000.0f;         ///< N m per wheel
    float maxCastorAngle = 40.0f;               ///< degrees a castor wheel turns at most

    glm::vec3 worldCouplingPoint() const;
    engine::RigidBody* body() const;
    TrailerHitch* hitch() const { return hitch_.get(); }
    bool isHitched() const { return static_cast<bool>(hitch_); }

    void awake() override;
    void start() override;
    void fixedUpdate() override;

private:
    friend class TrailerHitch;
    void findWheels();

    engine::Ref<engine::RigidBody> body_;
    std::vector<engine::Ref<WheelController>> wheels_;
    engine::Ref<TrailerHitch> hitch_;
    bool ownWheels_ = true;  // false when a vehicle controller drives them
};

}  // namespace pkg::vehicle
