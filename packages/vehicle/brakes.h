#pragma once
// The brakes, and the drive and brake demands the vehicle took from its input this step (after
// the gearbox's pedal swap in reverse), which other code may read.

#include <algorithm>
#include <cmath>

namespace pkg::vehicle {

class Brakes {
public:
    float maxTorque = 1500.0f;  ///< N m on each wheel at full pedal

    float throttleInput() const { return throttle_; }  ///< 0..1 drive demand, copied each physics step
    float brakeInput() const { return brake_; }        ///< 0..1 brake demand, copied each physics step
    float torque() const { return std::max(0.0f, std::isfinite(maxTorque) ? maxTorque : 0.0f) * brake_; }

    void take(float throttle, float brake) {
        throttle_ = std::isfinite(throttle) ? std::clamp(throttle, 0.0f, 1.0f) : 0.0f;
        brake_ = std::isfinite(brake) ? std::clamp(brake, 0.0f, 1.0f) : 0.0f;
    }

private:
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
};

}  // namespace pkg::vehicle
