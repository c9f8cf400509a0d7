/*
 * Turns the speed at the gearbox and the throttle into flywheel torque, one step at a time.
 * update() settles the engine speed first, then derives torque from it through torqueAt(). Both
 * results stay stored for the getters until the next step.
 */
#include "packages/vehicle/vehicle_engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pkg::vehicle {

namespace {
constexpr float kRadPerSecPerRPM = 2.0f * std::numbers::pi_v<float> / 60.0f;
constexpr float kFreeRevRate = 4.0f;  // 1/s: how fast a free engine follows the throttle
}  // namespace

float Engine::power() const { return std::isfinite(maxPower) ? std::max(maxPower, 0.0f) : 0.0f; }

float Engine::torqueAt(float rpm, float powerScale) const {
    const float scale = std::isfinite(powerScale) ? std::max(powerScale, 0.0f) : 1.0f;
    const float watts = power() * 1000.0f * scale;
    const float peak = std::max(std::isfinite(peakPowerRPM) ? peakPowerRPM : 5000.0f, 500.0f);
    // Below the peak the peak's own speed is used, so torque stays flat and rpm 0 cannot divide by
    // zero: 150 kW at 5000 rpm gives about 286 N m.
    const float speed = std::max(rpm, peak) * kRadPerSecPerRPM;  // rad/s
    return watts / speed;
}

float Engine::update(float drivenRPM, float throttle, float powerScale, bool inGear, float dt) {
    throttle = std::isfinite(throttle) ? std::clamp(throttle, 0.0f, 1.0f) : 0.0f;
    const float limiter = std::isfinite(revLimiter) ? std::max(revLimiter, 0.0f) : 0.0f;
    if (!std::isfinite(drivenRPM)) drivenRPM = 0.0f;
    if (inGear) {
        rpm_ = std::max(idleRPM, std::abs(drivenRPM));
    } else {
        const float target = idleRPM + throttle * std::max(0.0f, limiter - idleRPM);
        // Capped at 1 so a long step lands on the target instead of overshooting; a 0.02 s step
        // closes 8% of the gap.
        rpm_ += (target - rpm_) * std::min(1.0f, kFreeRevRate * dt);
    }
    if (!inGear) {
        torque_ = 0.0f;
    } else if (throttle > 0.01f) {
        torque_ = rpm_ >= limiter ? 0.0f : throttle * torqueAt(rpm_, powerScale);
    } else {
        // Off throttle the engine holds back whichever way the wheels turn it.
        const float hold = engineBraking * torqueAt(0.0f) * std::min(1.0f, std::abs(drivenRPM) / std::max(limiter, 1.0f));
        torque_ = drivenRPM >= 0.0f ? -hold : hold;
    }
    return torque_;
}

}  // namespace pkg::vehicle
