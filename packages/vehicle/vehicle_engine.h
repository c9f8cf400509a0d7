#pragma once
// The engine: flat torque up to the speed of peak power, then constant power up to the rev
// limiter, where the fuel is cut. Its speed follows the wheels through the gearbox (a
// torque converter keeps it at idle or above), or the throttle when out of gear.

namespace pkg::vehicle {

class Engine {
public:
    float maxPower = 150.0f;      ///< kW
    float revLimiter = 6500.0f;   ///< rpm; no drive torque at or above it
    float peakPowerRPM = 5000.0f; ///< rpm where the torque curve turns from flat to falling
    float idleRPM = 900.0f;       ///< rpm
    float engineBraking = 0.12f;  ///< share of the peak torque that holds the car back off throttle

    float rpm() const { return rpm_; }
    float torque() const { return torque_; }  ///< N m at the flywheel in the last step
    // N m at full throttle, at `rpm` and with power scaled by `powerScale` (nitrous).
    float torqueAt(float rpm, float powerScale = 1.0f) const;
    float power() const;  ///< kW, maxPower with bad values read as 0

    // One step. `drivenRPM` is the speed the wheels turn the engine at (signed: negative while
    // they turn it backwards); `inGear` false leaves the engine free.
    float update(float drivenRPM, float throttle, float powerScale, bool inGear, float dt);

private:
    float rpm_ = 0.0f;
    float torque_ = 0.0f;
};

}  // namespace pkg::vehicle
