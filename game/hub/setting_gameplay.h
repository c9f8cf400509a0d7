#pragma once
// The in-game settings panel (the hub's SettingsGamePlay): graphics quality, steering mode,
// effects volume and music volume. It keeps nothing of its own: the choices live in the
// preference store, the volumes in the sound service's sources and the scene's outputs.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class AudioSource;
class Slider;
}  // namespace engine

class SettingGameplay : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> ControlsSelections;  // per steering mode, as "Controls"
    std::vector<engine::Ref<engine::GameObject>> QuailtySelection;    // per quality level, as "QualityLevel"
    engine::Ref<engine::Slider> SoundsSlider;  // effects volume, 0 to 1
    engine::Ref<engine::Slider> MusicSlider;   // music volume, 0 to 1
    engine::Ref<engine::AudioSource> Sound;    // a scene output that follows the effects volume

    // Each opening marks the stored choices and shows the service's volumes.
    void onEnable() override;

    // Bound to the quality and steering-mode buttons with their index.
    void ChangeQuality(int Index);
    void ChangeControls(int index);
    // Bound to the effects and music sliders.
    void ChangeSoundSlider();
    void ChangeMusicValueThroughSlider();

    // Pushes an effects volume (0 to 1) to every sound output of the scene the service does not
    // own; an output that is missing is skipped and the rest still get it.
    void ChangeValueofSoundThroughSlider(float Value);
    void ChangeValueCarMasterVolume(float value);
    void ChangeValueOfChar(float value);
    // The hub's push, once the scene is built: the service's current effects volume.
    void ChangeVolumeAtGamePlayStart();
};
