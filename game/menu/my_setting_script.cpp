/*
 * Runs the settings panel along two paths. Tab, controls and quality choices go through choose(),
 * which checks the index, stores it and calls the matching show method; onEnable() replays the
 * stored choices through reopen(). Volumes skip the preference calls here: each slider pushes its
 * value to the sound service, and GetPrefValues() copies the service's volumes back into the
 * sliders.
 */
#include "game/menu/my_setting_script.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/media/audio_source.h"
#include "engine/media/quality_settings.h"
#include "engine/ui/slider.h"
#include "game/core/scene_refs.h"
#include "game/core/sound_manager.h"
#include "game/menu/grage_manager.h"
#include "game/menu/ui_manager.h"
#include "packages/vehicle/vehicle_controller.h"

#include <string>

namespace {

std::string range(const SceneObjects& marks) {
    // The empty case is split off because size() - 1 would wrap around to a huge number. Five
    // marks read as "marks 0 to 4".
    return marks.empty() ? "no marks" : "marks 0 to " + std::to_string(marks.size() - 1);
}

void setSlider(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::AudioSource>& source) {
    // Setting the value with notification would fire the slider's change event and send the volume
    // back to the service.
    if (slider && source) slider->setValueWithoutNotify(source->volume());
}

}  // namespace

void MySettingScript::onEnable() {
    reopen("panelActive", PanelOpenBtnSelections, &MySettingScript::showTab);
    reopen("Controls", ControlsSelections, &MySettingScript::showControls);
    // Reopening does more than mark the quality: showQuality() also sets the engine's level again.
    reopen("QualityLevel", GraphicSelections, &MySettingScript::showQuality);
}

void MySettingScript::GetPrefValues() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) {
        Debug::LogWarning("settings: no sound service is live; the volume sliders keep their values");
        return;
    }
    setSlider(MusicSlider, sound->musicAudioSource);
    setSlider(SoundSlider, sound->sfxAudioSource);
    setSlider(UISlider, sound->UiAudioSource);
}

void MySettingScript::SelectPanel(int Index) { choose("panelActive", PanelOpenBtnSelections, Index, &MySettingScript::showTab); }

void MySettingScript::ChangeControlsByIndex(int index) {
    // The mode takes effect in the gameplay scene.
    choose("Controls", ControlsSelections, index, &MySettingScript::showControls);
}

void MySettingScript::ChangeQualitySettings(int index) {
    choose("QualityLevel", GraphicSelections, index, &MySettingScript::showQuality);
}

void MySettingScript::ChangeValueOfMusicThroughSlider() { ChangeValueOfSlider(MusicSlider, "MusicSlider"); }

void MySettingScript::ChangeValueOfSoundThroughSlider() {
    // The service is updated first, so the volume read back below is meant to be the new one.
    ChangeValueOfSlider(SoundSlider, "SoundSlider");
    SoundManager* sound = SoundManager::Instance();
    const UIManager* menu = UIManager::Instance.get();
    if (!sound || !sound->sfxAudioSource || !menu || !menu->CarsGarage) return;
    const float volume = sound->sfxAudioSource->volume();
    // Hidden cars are included, so a car shown later already has this volume.
    for (const auto& car : menu->CarsGarage->PlayerCars) {
        if (!car) continue;
        if (auto* vehicle = car->getComponent<pkg::vehicle::VehicleController>()) vehicle->sound.setMasterVolume(volume);
    }
}

void MySettingScript::ChangeValueOfUISoundThroughSlider() { ChangeValueOfSlider(UISlider, "UISlider"); }

void MySettingScript::ChangeValueOfSlider(const engine::Ref<engine::Slider>& slider, std::string_view PrefValue) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound || !slider) {
        // When both are missing, the message names the slider.
        Debug::LogWarning("settings: " + std::string(PrefValue) + (slider ? " has no sound service" : " is not set") +
                          "; no volume changes");
        return;
    }
    sound->UpdateVolume(PrefValue, slider->value());
}

void MySettingScript::choose(const char* key, const Objects& marks, int index, Show show) {
    // The check comes before the write, so a refused index leaves both the store and the marks
    // alone.
    if (!holdsIndex(marks, index)) {
        Debug::LogWarning(std::string("settings: \"") + key + "\" " + std::to_string(index) + " is outside the panel's " +
                          range(marks) + "; nothing changes");
        return;
    }
    Prefs::setInt(key, index);
    (this->*show)(index);
}

void MySettingScript::reopen(const char* key, const Objects& marks, Show show) {
    const int stored = Prefs::getInt(key, 0);
    // A valid stored index takes the same path as a press, which writes the same value back.
    if (holdsIndex(marks, stored)) return choose(key, marks, stored, show);
    Debug::LogWarning(std::string("settings: stored \"") + key + "\" " + std::to_string(stored) + " is outside the panel's " +
                      range(marks) + "; 0 is shown and the store is left");
    (this->*show)(0);
}

void MySettingScript::showTab(int index) {
    // Button marks and pages share one index, so both lists must be in the same order.
    showOnly(PanelOpenBtnSelections, index);
    showOnly(PanelsToActive, index);
}

void MySettingScript::showControls(int index) { showOnly(ControlsSelections, index); }

void MySettingScript::showQuality(int index) {
    showOnly(GraphicSelections, index);
    // The mark's index is passed on as the engine's quality level, so the marks must follow the
    // order of those levels.
    QualitySettings::setQualityLevel(index);
}
