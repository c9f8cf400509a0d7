/*
 * Builds the shake from six channels, each a weighted pair of sines: the first three shift the
 * camera along its axes, the last three rotate it. No state is kept between calls, so the caller
 * owns the running time.
 */
#include "packages/vcam/noise.h"

#include <array>
#include <cmath>

namespace pkg::vcam {

namespace {
constexpr double kTau = 6.283185307179586;

// Per channel: two sines at these shares of the profile frequency, weighted 0.65 and 0.35,
// so a channel stays within its amplitude.
struct Channel {
    double ratioA, phaseA, ratioB, phaseB;
};
constexpr std::array<Channel, 6> kChannels{{
    {1.00, 0.0, 0.37, 1.3},
    {0.83, 2.1, 0.29, 0.4},
    {0.91, 4.2, 0.43, 2.7},
    {0.71, 0.9, 0.23, 3.6},
    {0.97, 3.3, 0.31, 5.1},
    {0.62, 5.6, 0.19, 1.9},
}};

float channel(int i, double t, double frequency) {
    const Channel& c = kChannels[static_cast<std::size_t>(i)];
    // At frequency 5, channel 0 adds sines of 5 Hz and 1.85 Hz. At time 0 it gives 0.35 *
    // sin(1.3), about 0.34, so the shake does not start from rest.
    return static_cast<float>(0.65 * std::sin(kTau * frequency * c.ratioA * t + c.phaseA) +
                              0.35 * std::sin(kTau * frequency * c.ratioB * t + c.phaseB));
}
}  // namespace

NoiseOffset sampleNoise(const NoiseProfile& profile, double time, float amplitudeGain) {
    NoiseOffset out;
    const double f = profile.frequency;
    const float p = profile.positionAmplitude * amplitudeGain;
    const float r = glm::radians(profile.rotationAmplitude * amplitudeGain);
    out.position = {channel(0, time, f) * p, channel(1, time, f) * p, channel(2, time, f) * p};
    out.rotation = glm::quat(glm::vec3(channel(3, time, f) * r, channel(4, time, f) * r, channel(5, time, f) * r));
    return out;
}

}  // namespace pkg::vcam
