/*
 * Sets the pitch and volume of an optional audio source afresh on each update, so a changed master
 * volume is heard from the next update() on.
 */
#include "packages/vehicle/vehicle_sound.h"

#include <algorithm>
#include <cmath>

namespace pkg::vehicle {

void VehicleSound::setMasterVolume(float volume) {
    if (std::isnan(volume)) return;
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void VehicleSound::update(float rpmShare, float throttle) {
    engine::AudioSource* source = engineSource.get();
    if (!source) return;
    const float share = std::isfinite(rpmShare) ? std::clamp(rpmShare, 0.0f, 1.0f) : 0.0f;
    const float gas = std::isfinite(throttle) ? std::clamp(throttle, 0.0f, 1.0f) : 0.0f;
    source->setPitch(idlePitch + (maxPitch - idlePitch) * share);
    // Off throttle the loop still plays at half the master volume.
    source->setVolume(masterVolume_ * (0.5f + 0.5f * gas));
}

}  // namespace pkg::vehicle
