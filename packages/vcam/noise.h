#pragma once
// Camera shake: a small wobble of position and rotation around the camera's pose. It is a sum
// of sines with fixed, unrelated frequencies and phases, so it looks irregular but replays
// exactly for the same time; time is the camera's own scaled time, so a pause freezes it.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pkg::vcam {

struct NoiseProfile {
    float positionAmplitude = 0.05f;  ///< metres, along each camera axis at most
    float rotationAmplitude = 0.8f;   ///< degrees of pitch, yaw and roll at most
    float frequency = 5.0f;           ///< Hz of the fastest component
};

struct NoiseOffset {
    glm::vec3 position{0.0f};                       // camera space, metres
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};     // applied after the camera's rotation
};

// The offset at `time` seconds, with the amplitudes scaled by `amplitudeGain`.
NoiseOffset sampleNoise(const NoiseProfile& profile, double time, float amplitudeGain = 1.0f);

}  // namespace pkg::vcam
