/*
 * Chooses the gear and translates the pedals into drive and brake for it. With the automatic on,
 * each step first handles leaving neutral and changing direction, then shifts among the forward
 * gears by the engine speed that road speed implies. The pedal swap and the speed governor in
 * reverse apply to a manually chosen gear too. The timers advance only in update(), which is
 * therefore to be called once per step.
 */
#include "packages/vehicle/transmission.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pkg::vehicle {

namespace {
constexpr float kPressed = 0.1f;
constexpr float kGovernorBand = 1.0f;  // m/s below the reverse limit over which drive fades out
}

void Transmission::setGear(int gear) { gear_ = std::clamp(gear, -1, forwardGearCount()); }

float Transmission::ratioOf(int gear) const {
    // Neutral and gears outside the box transmit nothing; the check also guards the index into
    // forwardRatios.
    if (gear == 0 || gear > forwardGearCount() || gear < -1) return 0.0f;
    const float r = gear < 0 ? -reverseRatio : forwardRatios[gear - 1];
    const float range = lowRange && std::isfinite(lowRangeRatio) && lowRangeRatio > 0.0f ? lowRangeRatio : 1.0f;
    const float overall = r * finalDrive * range;
    return std::isfinite(overall) ? overall : 0.0f;
}

float Transmission::roadRPM(float speed, float wheelRadius, int gear) const {
    // At 10 m/s on a 0.35 m wheel with an overall ratio of 13.26 this gives about 3618 rpm. The
    // radius floor avoids a division by zero.
    return std::abs(speed) / std::max(wheelRadius, 0.05f) * std::abs(ratioOf(gear)) * 60.0f /
           (2.0f * std::numbers::pi_v<float>);
}

Pedals Transmission::update(const Pedals& pedals, float forwardSpeed, float wheelRadius, float revLimiter, float dt) {
    shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    if (automatic) {
        const bool standing = std::abs(forwardSpeed) < standstillSpeed;
        const bool gas = pedals.throttle > kPressed;
        const bool brake = pedals.brake > kPressed;
        if (gear_ == 0 && gas) gear_ = 1;
        // Holding the pedal that is the brake in this direction, at a standstill, turns round.
        const bool wantsOtherWay = standing && (gear_ >= 0 ? (brake && !gas) : (gas && !brake));
        // Any break in the hold starts the count again, so brief taps at a standstill do not
        // change direction.
        standTimer_ = wantsOtherWay ? standTimer_ + dt : 0.0f;
        if (standTimer_ >= directionChangeDelay) {
            // Neutral counts as forward here, so holding the brake in neutral also ends in
            // reverse.
            gear_ = gear_ >= 0 ? -1 : 1;
            standTimer_ = 0.0f;
            shiftTimer_ = shiftDelay;
        }
        if (gear_ >= 1 && shiftTimer_ <= 0.0f) {
            const float up = shiftUpFraction * revLimiter;
            if (gear_ < forwardGearCount() && roadRPM(forwardSpeed, wheelRadius, gear_) > up) {
                ++gear_;
                // The second test below refuses a downshift that would land above the upshift
                // point, which would otherwise make the box hunt between two gears.
                shiftTimer_ = shiftDelay;
            } else if (gear_ > 1 && roadRPM(forwardSpeed, wheelRadius, gear_) < shiftDownFraction * revLimiter &&
                       roadRPM(forwardSpeed, wheelRadius, gear_ - 1) < up) {
                --gear_;
                shiftTimer_ = shiftDelay;
            }
        }
    }
    if (gear_ >= 0) return pedals;
    const float limit = std::isfinite(maxReverseSpeed) ? std::max(maxReverseSpeed, 0.0f) : 0.0f;
    // Fades with backward speed only: half a metre per second under the limit leaves 0.5 of the
    // drive, and at or over the limit none. Rolling forward in reverse counts as speed 0.
    const float governor = std::clamp((limit - std::max(0.0f, -forwardSpeed)) / kGovernorBand, 0.0f, 1.0f);
    // Only the drive is governed; the gas pedal brakes at full strength at any speed.
    return Pedals{pedals.brake * governor, pedals.throttle};
}

}  // namespace pkg::vehicle
