/*
 * Carries the settings panel's choices to where they take effect. A quality or steering choice is
 * marked in the panel, written to the preference store and then applied, so the next opening can
 * mark it again from the store. The effects volume has one reference value, the volume of the
 * sound service's effects source: the slider writes it there and then fans it out to the car,
 * character, horse and other scene outputs, and the gameplay-start push reads it back from there.
 * Music has a single source and needs no fan-out.
 */
#include "game/hub/setting_gameplay.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/media/audio_source.h"
#include "engine/media/quality_settings.h"
#include "engine/ui/slider.h"
#include "game/control/horse_custom_script.h"
#include "game/core/scene_refs.h"
#include "game/core/sound_manager.h"
#include "game/hub/game_manager.h"
#include "game/story/buggy_carriage_mission.h"
#include "game/story/mission_4_trigger.h"
#include "packages/character/footsteps.h"
#include "packages/character/third_person_controller.h"
#include "packages/vehicle/vehicle_controller.h"

#include <string>

namespace {

// An index from an older or damaged install that has no marker leaves the whole list off.
void markOnly(const SceneObjects& markers, int index, const char* key) {
    // A panel without these choices has nothing to mark.
    if (showOnly(markers, index) || markers.empty()) return;
    // The list is not empty here, so size() - 1 cannot wrap. With three markers and index 5 the
    // text gives the range as 0 to 2.
    Debug::LogWarning(std::string("settings: ") + key + " " + std::to_string(index) + " has no marker (0 to " +
                      std::to_string(static_cast<int>(markers.size()) - 1) + "); none is marked");
}

// Null when either the service or its effects source is missing, so callers test one pointer.
engine::AudioSource* effectsSource() {
    SoundManager* sound = SoundManager::Instance();
    return sound ? sound->sfxAudioSource.get() : nullptr;
}

void setVolume(const engine::Ref<engine::AudioSource>& source, float value) {
    if (source) source->setVolume(value);
}

void setHorseVolume(const engine::GameObject* horse, float value) {
    if (!horse) return;
    if (auto* custom = horse->getComponent<HorseCustomScript>()) custom->ChangeHorseAudioSourceValues(value);
}

}  // namespace

void SettingGameplay::onEnable() {
    // With nothing stored, index 0 is asked for.
    markOnly(ControlsSelections, Prefs::getInt("Controls", 0), "\"Controls\"");
    markOnly(QuailtySelection, Prefs::getInt("QualityLevel", 0), "\"QualityLevel\"");
    // Without notifying: opening the panel shows the volumes, it does not push them.
    SoundManager* sound = SoundManager::Instance();
    if (SoundsSlider && sound && sound->sfxAudioSource) SoundsSlider->setValueWithoutNotify(sound->sfxAudioSource->volume());
    if (MusicSlider && sound && sound->musicAudioSource) MusicSlider->setValueWithoutNotify(sound->musicAudioSource->volume());
}

void SettingGameplay::ChangeQuality(int Index) {
    markOnly(QuailtySelection, Index, "quality level");
    Prefs::setInt("QualityLevel", Index);
    QualitySettings::setQualityLevel(Index);
}

void SettingGameplay::ChangeControls(int index) {
    markOnly(ControlsSelections, index, "steering mode");
    Prefs::setInt("Controls", index);
    // Without a hub the choice is still marked and stored; only the immediate switch of controls
    // is skipped.
    if (GameManager* hub = GameManager::_instance.get()) hub->ControlsToActive(index);
}

void SettingGameplay::ChangeSoundSlider() {
    if (!SoundsSlider) return;
    const float value = SoundsSlider->value();
    // The service's source is set apart from the push below, which does not touch it; the scene
    // outputs get the value even when there is no such source.
    if (engine::AudioSource* effects = effectsSource()) effects->setVolume(value);
    ChangeValueofSoundThroughSlider(value);
}

void SettingGameplay::ChangeMusicValueThroughSlider() {
    SoundManager* sound = SoundManager::Instance();
    if (MusicSlider && sound && sound->musicAudioSource) sound->musicAudioSource->setVolume(MusicSlider->value());
}

void SettingGameplay::ChangeValueCarMasterVolume(float value) {
    GameManager* hub = GameManager::_instance.get();
    if (hub && hub->vehicle) hub->vehicle->sound.setMasterVolume(value);
}

void SettingGameplay::ChangeValueOfChar(float value) {
    GameManager* hub = GameManager::_instance.get();
    if (hub && hub->Character) {
        if (auto* steps = hub->Character->getComponent<pkg::character::Footsteps>()) steps->setVolume(value);
    }
    // Outside the hub check because this output belongs to the panel: it follows the volume even
    // with no hub or character.
    setVolume(Sound, value);
}

void SettingGameplay::ChangeValueofSoundThroughSlider(float Value) {
    ChangeValueCarMasterVolume(Value);
    ChangeValueOfChar(Value);
    GameManager* hub = GameManager::_instance.get();
    // Checked only after the two calls above, which test the hub themselves; an earlier return
    // would leave the panel's own output at its old volume.
    if (!hub) return;
    setHorseVolume(hub->Horse.get(), Value);
    if (hub->StoryMission3) hub->StoryMission3->ChangeHorseAudioSourceValues(Value);
    // This horse is reached through its rigid body, whose object carries the sound script.
    if (Mission_4_Trigger* hill = hub->StoryModeMission4HorseArea.get(); hill && hill->HorseRigidBody) {
        setHorseVolume(&hill->HorseRigidBody->gameObject(), Value);
    }
    setVolume(hub->HourseAudioSource, Value);
    setVolume(hub->WindFandAudioSource, Value);
}

void SettingGameplay::ChangeVolumeAtGamePlayStart() {
    engine::AudioSource* effects = effectsSource();
    if (!effects) {
        Debug::LogWarning("settings: no sound service; the scene's outputs keep their volumes");
        return;
    }
    // A service volume of 0.3 reaches each output present as 0.3, with no scaling here.
    ChangeValueofSoundThroughSlider(effects->volume());
}
