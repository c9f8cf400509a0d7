// The in-game settings panel: one button and one selection mark per steering mode and per
// graphics quality level, the effects and music sliders, and the panel's own sound output.
#include "content/settings_panel.h"

#include "content/ui_kit.h"
#include "engine/media/audio_source.h"
#include "engine/media/quality_settings.h"
#include "engine/ui/slider.h"
#include "game/hub/game_manager.h"
#include "game/hub/setting_gameplay.h"

#include <string>

namespace content {

namespace {

using engine::GameObject;
using ui::Box;

constexpr glm::vec2 kCentre{0.5f, 0.5f};

// Indexed like "Controls": 0 buttons, 1 steering wheel, 2 tilt.
const struct {
    const char* name;
    const char* label;
} kSteeringModes[] = {{"ControlsButtons", "BUTTONS"}, {"ControlsWheel", "STEERING"}, {"ControlsTilt", "TILT"}};

// A button with its selection mark just below it; the mark is a sibling, so it is no label.
template <class Bind>
GameObject& choice(engine::Transform& panel, const std::string& name, const std::string& label, glm::vec2 at, Bind bind) {
    auto& button = ui::button(name, panel, {kCentre, at, {230, 90}}, label);
    bind(button);
    auto& mark = ui::text(name + "Selected", panel, {kCentre, at + glm::vec2(0.0f, -70.0f), {230, 40}}, "SELECTED");
    mark.gameObject().setActive(false);
    return mark.gameObject();
}

engine::Slider& slider(engine::Transform& panel, const char* name, float y) {
    auto& rect = ui::element(name, panel, {kCentre, {0, y}, {600, 60}});
    rect.gameObject().addComponent<engine::Image>().sprite = "slider";
    return rect.gameObject().addComponent<engine::Slider>();
}

}  // namespace

void buildSettingsPanel(GameManager& hub) {
    engine::Transform& canvas = hub._my_Canvas->transform();
    GameObject& panel = ui::panel("SettingsGamePlay", canvas, {kCentre, {0, 0}, {1100, 860}}, false);
    engine::Transform& t = panel.transform();
    auto& settings = panel.addComponent<SettingGameplay>();

    ui::text("SettingsTitle", t, {{0.5f, 1.0f}, {0, -50}, {600, 70}}, "SETTINGS");
    for (int i = 0; i < static_cast<int>(std::size(kSteeringModes)); ++i) {
        settings.ControlsSelections.push_back(choice(t, kSteeringModes[i].name, kSteeringModes[i].label,
                                                     {-300.0f + 300.0f * i, 260.0f},
                                                     [&](engine::Button& b) { b.onClick.add(settings, &SettingGameplay::ChangeControls, i); }));
    }
    // One choice per quality level the project defines.
    const auto& levels = QualitySettings::names();
    const float spacing = 900.0f / static_cast<float>(levels.size());
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const float x = -450.0f + spacing * (static_cast<float>(i) + 0.5f);
        settings.QuailtySelection.push_back(choice(t, "Quality" + levels[static_cast<std::size_t>(i)], levels[static_cast<std::size_t>(i)],
                                                   {x, 60.0f},
                                                   [&](engine::Button& b) { b.onClick.add(settings, &SettingGameplay::ChangeQuality, i); }));
    }

    const engine::Ref<SettingGameplay> self = settings;
    engine::Slider& sounds = slider(t, "SoundsSlider", -120);
    sounds.onValueChanged.add([self](float) {
        if (self) self->ChangeSoundSlider();
    });
    ui::text("SoundsLabel", t, {kCentre, {-420, -120}, {200, 60}}, "SOUND");
    engine::Slider& music = slider(t, "MusicSlider", -230);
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
