#pragma once
// On the horse templates: the horse odometer ("HorseCoveredDistance") and the effects volume of
// the horse's two sound outputs.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
class RigidBody;
}  // namespace engine
namespace pkg::character {
class Footsteps;
}

class HorseCustomScript : public engine::Behaviour {
public:
    float DistanceCoveredByHorse = 0.0f;  // km, lifetime, all horses

private:
    engine::Ref<engine::RigidBody> rb;

public:
    engine::Ref<engine::AudioSource> horseAudioSourceAnimator;               // the animation sounds
    engine::Ref<pkg::character::Footsteps> HorseEffectsAudioSourceVolume;  // the step sounds

    // The effects volume, 0 to 1, for both outputs.
    void ChangeHorseAudioSourceValues(float Value);

    void onEnable() override;
    void fixedUpdate() override;
};
