#include "packages/vehicle/steering.h"

#include <algorithm>
#include <cmath>

namespace pkg::vehicle {

void Steering::update(float input, float dt) {
    const float limit = std::isfinite(maxSteerAngle) ? std::abs(maxSteerAngle) : 0.0f;
    const float target = (std::isfinite(input) ? std::clamp(input, -1.0f, 1.0f) : 0.0f) * limit;
    // A lowered maximum applies at once (a car that may no longer steer stops steering now).
    angle_ = std::clamp(angle_, -limit, limit);
    const float stepMax = std::max(0.0f, std::isfinite(steerSpeed) ? steerSpeed : 0.0f) * dt;
    angle_ += std::clamp(target - angle_, -stepMax, stepMax);
}

}  // namespace pkg::vehicle
