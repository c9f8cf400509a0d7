#pragma once
// The menu's settings panel: three tabs, the steering-mode and graphics-quality choices (kept in
// the preference store) and the music, effects and interface volumes (kept by the sound service
// for the run). Each opening marks the stored tab, mode and quality.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <string_view>
#include <vector>

namespace engine {
class Slider;
class Text;
}  // namespace engine

class MySettingScript : public engine::Behaviour {
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

public:
    engine::Ref<engine::Slider> MusicSlider, SoundSlider, UISlider;
    engine::Ref<engine::Text> MusicText, SoundmusicText, UIText;  // labels; not written
    Objects ControlsSelections;      // mark per steering mode ("Controls")
    Objects GraphicSelections;       // mark per quality level ("QualityLevel")
    Objects PanelOpenBtnSelections;  // mark per tab button ("panelActive")
    Objects PanelsToActive;          // the tab pages, indexed as their buttons

    void start() override { GetPrefValues(); }
    void onEnable() override;

    // The sliders take the sound service's current volumes, without pushing them back.
    void GetPrefValues();
    // Bound with the button's index. An index without a mark changes and stores nothing.
    void SelectPanel(int Index);
    void ChangeControlsByIndex(int index);
    void ChangeQualitySettings(int index);
    // Bound to the sliders' change events.
    void ChangeValueOfMusicThroughSlider();
    // Also sets every garage car's engine sound to the new effects volume.
    void ChangeValueOfSoundThroughSlider();
    void ChangeValueOfUISoundThroughSlider();
    void ChangeValueOfSlider(const engine::Ref<engine::Slider>& slider, std::string_view PrefValue);

private:
    using Show = void (MySettingScript::*)(int);
    void choose(const char* key, const Objects& marks, int index, Show show);
    // The stored choice; one the panel has no mark for (an older or damaged install) shows
    // choice 0 and leaves the store as it is.
    void reopen(const char* key, const Objects& marks, Show show);
    void showTab(int index);
    void showControls(int index);
    void showQuality(int index);
};
