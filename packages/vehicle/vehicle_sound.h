#pragma once
// The vehicle's sound: a master volume over its outputs, and an optional engine loop whose pitch
// follows the engine speed and whose loudness follows the throttle.

#include "engine/core/object.h"
#include "engine/media/audio_source.h"

namespace pkg::vehicle {

class VehicleSound {
public:
    engine::Ref<engine::AudioSource> engineSource;  ///< optional engine loop
    float idlePitch = 0.6f;   ///< pitch at idle
    float maxPitch = 2.0f;    ///< pitch at the rev limiter

    float masterVolume() const { return masterVolume_; }
    // 0..1, clamped; NaN is ignored and the volume stays as it was.
    void setMasterVolume(float volume);

    // Each frame: `rpmShare` is engine speed / rev limiter, `throttle` 0..1.
    void update(float rpmShare, float throttle);

private:
    float masterVolume_ = 1.0f;
};

}  // namespace pkg::vehicle
