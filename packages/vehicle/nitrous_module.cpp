/*
 * Drains the charge by one second per second of boost and otherwise refills it up to the capacity.
 */
#include "packages/vehicle/nitrous_module.h"

#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>

namespace pkg::vehicle {

float NitrousModule::powerScale() const {
    // A coefficient of 0 passes and cuts the power entirely; negative or non-finite ones read as
    // 1.
    if (!isBoosting() || !std::isfinite(powerCoefficient) || powerCoefficient < 0.0f) return 1.0f;
    return powerCoefficient;
}

void NitrousModule::fixedUpdate() {
    const float dt = engine::Runtime::current().time().deltaTime();
    const float full = std::isfinite(capacity) ? std::max(capacity, 0.0f) : 0.0f;
    charge_ = std::min(charge_, full);  // a capacity lowered since
    if (isBoosting()) charge_ = std::max(0.0f, charge_ - dt);
    else charge_ = std::min(full, charge_ + std::max(0.0f, refillRate) * dt);
}

}  // namespace pkg::vehicle
