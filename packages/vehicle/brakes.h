#pragma once
// The brakes, and the drive and brake demands the vehicle took from its input this step (after
// the gearbox's pedal swap in reverse), which other code may read.
//
// Unless content gives a torque, each wheel's brake is sized from the car: its share of the
// weight times its radius times `deceleration`, so a heavy truck on big wheels stops in about
// the distance a light car does. The parking brake holds every wheel with twice the full torque,
// which locks it: the tyres' grip alone decides the steepest slope it holds on.

#include <algorithm>
#include <cmath>

namespace pkg::vehicle {

class Brakes {
public:
    static constexpr float kParkingFactor = 2.0f;

    float maxTorque = 0.0f;      ///< N m on each wheel at full pedal; 0: sized from mass and wheel
    float deceleration = 0.8f;   ///< g the sized brakes give at full pedal, grip permitting

    float throttleInput() const { return throttle_; }  ///< 0..1 drive demand, copied each physics step
    float brakeInput() const { return brake_; }        ///< 0..1 brake demand, copied each physics step
    bool parked() const { return parked_; }            ///< the parking brake holds the car

    // N m a wheel of `radius` gets at full pedal on a car of `mass` kg on `wheels` wheels.
    float fullTorque(float mass, float radius, int wheels) const {
        if (std::isfinite(maxTorque) && maxTorque > 0.0f) return maxTorque;
        const float g = std::isfinite(deceleration) ? std::clamp(deceleration, 0.0f, 5.0f) : 0.0f;
        const float m = std::isfinite(mass) ? std::max(mass, 0.0f) : 0.0f;
        const float r = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
        return g * 9.81f * m * r / static_cast<float>(std::max(wheels, 1));
    }
    // This step's torque on such a wheel: the pedal's share, or all of it while parked.
    float torque(float mass, float radius, int wheels) const {
        return fullTorque(mass, radius, wheels) * (parked_ ? kParkingFactor : brake_);
    }

    void take(float throttle, float brake, bool parked = false) {
        throttle_ = std::isfinite(throttle) ? std::clamp(throttle, 0.0f, 1.0f) : 0.0f;
        brake_ = std::isfinite(brake) ? std::clamp(brake, 0.0f, 1.0f) : 0.0f;
        parked_ = parked;
    }

private:
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    bool parked_ = false;
};

}  // namespace pkg::vehicle
