// The in-game settings panel: one button and one selection mark per steering mode and per
// graphics quality level, the effects and music sliders, and the panel's own sound output.
#include "content/settings_panel.h"

#include "content/ui_kit.h"
#include "engine/media/audio_source.h"
#include "engine/media/quality_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "game/hub/game_manager.h"
#include "game/hub/setting_gameplay.h"

#include <string>

namespace content {

namespace {

using engine::GameObject;
using ui::Box;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Over the call (10) and the car's controls (20, 21), under the pause modal (50): opened by a
// tap, the panel is the top of the screen until it is closed.
constexpr int kSettingsOrder = 40;

// Indexed like "Controls": 0 buttons, 1 steering wheel, 2 tilt.
const struct {
    const char* name;
    const char* label;
} kSteeringModes[] = {{"ControlsButtons", "BUTTONS"}, {"ControlsWheel", "STEERING"}, {"ControlsTilt", "TILT"}};

}  // namespace

void buildSettingsPanel(GameManager& hub) {
    engine::Transform& canvas = hub._my_Canvas->transform();
    engine::RectTransform& over = ui::element("SettingsCanvas", canvas, ui::kFill);
    auto& sorting = over.gameObject().addComponent<engine::Canvas>();
    sorting.overrideSorting = true;
    sorting.sortingOrder = kSettingsOrder;
    GameObject& panel = ui::panel("SettingsGamePlay", over.transform(), {kCentre, {0, 0}, {1100, 860}}, false);
    engine::Transform& t = panel.transform();
    auto& settings = panel.addComponent<SettingGameplay>();

    ui::text("SettingsTitle", t, {{0.5f, 1.0f}, {0, -50}, {600, 70}}, "SETTINGS", ui::kTitleSize);
    for (int i = 0; i < static_cast<int>(std::size(kSteeringModes)); ++i) {
        settings.ControlsSelections.push_back(ui::choice(kSteeringModes[i].name, t, {kCentre, {-300.0f + 300.0f * i, 260.0f}, {230, 90}},
                                                         kSteeringModes[i].label, settings, &SettingGameplay::ChangeControls, i));
    }
    // One choice per quality level the project defines.
    const auto& levels = QualitySettings::names();
    const float spacing = 900.0f / static_cast<float>(levels.size());
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const float x = -450.0f + spacing * (static_cast<float>(i) + 0.5f);
        const std::string& level = levels[static_cast<std::size_t>(i)];
        settings.QuailtySelection.push_back(
            ui::choice("Quality" + level, t, {kCentre, {x, 60.0f}, {230, 90}}, level, settings, &SettingGameplay::ChangeQuality, i));
    }

    const engine::Ref<SettingGameplay> self = settings;
    engine::Slider& sounds = ui::slider("SoundsSlider", t, {kCentre, {0, -120}, {600, 60}});
    sounds.onValueChanged.add([self](float) {
        if (self) self->ChangeSoundSlider();
    });
    ui::text("SoundsLabel", t, {kCentre, {-420, -120}, {200, 60}}, "SOUND");
    engine::Slider& music = ui::slider("MusicSlider", t, {kCentre, {0, -230}, {600, 60}});
    music.onValueChanged.add([self](float) {
        if (self) self->ChangeMusicValueThroughSlider();
    });
    ui::text("MusicLabel", t, {kCentre, {-420, -230}, {200, 60}}, "MUSIC");
    settings.SoundsSlider = sounds;
    settings.MusicSlider = music;
    auto& output = panel.addComponent<engine::AudioSource>();
    output.playOnAwake = false;
    settings.Sound = output;

    ui::button("SettingsCloseButton", t, {{0.5f, 0.0f}, {0, 80}, {300, 100}}, "CLOSE").onClick.add(panel, &GameObject::setActive, false);
    ui::button("SettingsButton", canvas, {{1.0f, 1.0f}, {-440, -80}, {120, 120}}, "SET").onClick.add(panel, &GameObject::setActive, true);
    hub.SettingsGamePlay = settings;
}

}  // namespace content
