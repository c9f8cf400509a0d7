/*
 * Adds the horse body's motion to the shared horse total on each physics step and mirrors the
 * result in a field; a separate hook passes one volume to both sound outputs.
 */
#include "game/control/horse_custom_script.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "game/control/odometer.h"
#include "packages/character/footsteps.h"

void HorseCustomScript::ChangeHorseAudioSourceValues(float Value) {
    if (horseAudioSourceAnimator) horseAudioSourceAnimator->setVolume(Value);
    if (HorseEffectsAudioSourceVolume) HorseEffectsAudioSourceVolume->setVolume(Value);
}

void HorseCustomScript::onEnable() {
    rb = getComponent<engine::RigidBody>();
    if (!rb) Debug::LogWarning("horse '" + gameObject().name + "' has no physics body; its distance is not counted");
    // Gives the field the stored total before the first physics step; without a body, later steps
    // only reload it.
    DistanceCoveredByHorse = Odometer::load(Odometer::HorseKey);
}

void HorseCustomScript::fixedUpdate() {
    DistanceCoveredByHorse = Odometer::addStep(Odometer::HorseKey, rb.get(), Time::fixedDeltaTime());
}
