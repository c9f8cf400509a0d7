#pragma once
// The in-game settings panel (the hub's SettingsGamePlay): graphics quality, steering mode,
// effects volume and music volume.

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

    // Pushes the effects volume to every sound output of the scene the sound service does not own.
    void ChangeVolumeAtGamePlayStart();
};
