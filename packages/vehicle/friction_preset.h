#pragma once
// How a tyre grips: a stick-slip model. Up to the peak coefficient the tread holds the ground
// (it rolls without slipping); asked for more, it slides and grips with the lower sliding
// coefficient, which is why a spinning or locked wheel keeps spinning or stays locked.
// Coefficients are multiples of the load on the wheel (force / normal force).

#include <memory>
#include <string>

namespace pkg::vehicle {

struct FrictionPreset {
    std::string name;
    float peakFriction = 1.0f;     ///< grip while the tread holds
    float slidingFriction = 0.8f;  ///< grip while it slides
    float lateralGrip = 1.0f;      ///< share of the grip available sideways

    // Shared, immutable presets for content and tests.
    static std::shared_ptr<const FrictionPreset> tarmac();
    static std::shared_ptr<const FrictionPreset> gravel();
    static std::shared_ptr<const FrictionPreset> mud();
    static std::shared_ptr<const FrictionPreset> ice();
    // What a wheel without a preset uses.
    static const FrictionPreset& fallback();
};

}  // namespace pkg::vehicle
