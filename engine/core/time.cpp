/*
 * Turns real frame lengths into scaled and unscaled clocks and a number of fixed steps owed,
 * carrying leftover scaled time over to the next frame.
 */
#include "engine/core/time.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TimeState::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Debug::LogError("time scale must be a finite value of 0 or more; kept " + std::to_string(timeScale_));
        return;
    }
    timeScale_ = scale;
}

int TimeState::beginFrame(float realSeconds) {
    float real = std::isfinite(realSeconds) ? std::clamp(realSeconds, 0.0f, settings.maximumDeltaTime) : 0.0f;
    unscaledDeltaTime_ = real;
    deltaTime_ = real * timeScale_;
    unscaledTime_ += real;
    time_ += deltaTime_;
    ++frameCount_;

    accumulator_ += deltaTime_;
    const double step = settings.fixedDeltaTime;
    // Tolerance so that 0.02 s frames give exactly one step each despite float sums.
    int steps = 0;
    // With a 0.02 s step, 0.05 s gives two steps and leaves 0.01 s.
    while (accumulator_ + 1e-7 >= step && steps < settings.maxFixedStepsPerFrame) {
        accumulator_ -= step;
        ++steps;
    }
    // At the cap, a backlog of a whole step or more is dropped, so a stall isn't caught up in
    // later frames.
    if (steps == settings.maxFixedStepsPerFrame && accumulator_ >= step) accumulator_ = 0.0;
    // The tolerance can leave a tiny negative rest.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

void TimeState::endFixedStep() {
    fixedTime_ += settings.fixedDeltaTime;
    inFixedStep_ = false;
}

}  // namespace engine
