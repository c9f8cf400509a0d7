#pragma once
// Frame and fixed-step clocks. Scaled time drives gameplay, waits and delayed calls; at a time
// scale of 0 no fixed step runs and scaled time stands still, while frames go on.

#include <cstdint>

namespace engine {

struct TimeSettings {
    float fixedDeltaTime = 0.02f;    ///< seconds of scaled time per fixed step
    float maximumDeltaTime = 1.0f / 3.0f;  ///< a longer frame (a stall) counts as this long
    int maxFixedStepsPerFrame = 8;   ///< beyond this the simulation slows rather than spirals
};

class TimeState {
public:
    TimeSettings settings;

    float deltaTime() const { return inFixedStep_ ? settings.fixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);  // negative or NaN is refused
    bool inFixedStep() const { return inFixedStep_; }

    // Called by the runtime: starts a frame of `realSeconds` and returns how many fixed steps
    // it owes.
    int beginFrame(float realSeconds);
    void beginFixedStep() { inFixedStep_ = true; }
    void endFixedStep();

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double accumulator_ = 0.0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    bool inFixedStep_ = false;
};

}  // namespace engine
