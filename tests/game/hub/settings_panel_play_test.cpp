// The in-game settings panel in the game's own gameplay scene, with a finger on its buttons.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/core/runtime.h"
#include "engine/media/quality_settings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_driver.h"
#include "game/core/hand_over.h"
#include "game/core/sound_manager.h"
#include "game/hub/game_manager.h"
#include "game/hub/setting_gameplay.h"
#include "game/hub/wind_mil_rotation.h"
#include "packages/vehicle/touch_input_provider.h"
#include "packages/vehicle/vehicle_controller.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

using scenetest::shown;

// Extends the scene fixture with an open-world start and button presses by object name. play() has
// to run first, because tap() looks the button up in the loaded scene.
class SettingsPanelPlayTest : public scenetest::GameplaySceneTest {
protected:
    void play() {
        loadGameplay(ModeSelection::GameModes::OpenWorldMode);
        ASSERT_TRUE(hub && hub->SettingsGamePlay && hub->vehicleCanvas);
    }
    void tap(const std::string& name) {
        GameObject* button = GameObject::find(name);
        ASSERT_TRUE(shown(button)) << name << " is not on screen";
        finger.tap(*button->getComponent<engine::RectTransform>());
    }
    // Gives the index of the single active marker, -1 when none is active and -2 when several are.
    // With markers 0 and 2 on, found goes from -1 to 0 and then to -2, where it stays, because
    // only -1 can turn into an index.
    static int marked(const std::vector<engine::Ref<GameObject>>& markers) {
        int found = -1;
        for (std::size_t i = 0; i < markers.size(); ++i) {
            if (markers[i]->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
        }
        return found;
    }
};

TEST_F(SettingsPanelPlayTest, OpensMarkedStoresAChoiceAndAppliesIt) {
    // Stored before the scene loads, so the panel has a choice to mark when it opens.
    Prefs::setInt("Controls", 2);
    play();
    SettingGameplay& panel = *hub->SettingsGamePlay;
    ASSERT_EQ(panel.ControlsSelections.size(), 3u);
    ASSERT_EQ(panel.QuailtySelection.size(), static_cast<std::size_t>(QualitySettings::levels().count()));
    EXPECT_FALSE(shown(&panel.gameObject()));

    tap("SettingsButton");
    EXPECT_TRUE(shown(&panel.gameObject()));
    EXPECT_EQ(marked(panel.ControlsSelections), 2);
    EXPECT_EQ(marked(panel.QuailtySelection), 0);

    tap("ControlsWheel");
    tap("QualityHigh");
    EXPECT_EQ(Prefs::getInt("Controls", 0), 1);
    EXPECT_EQ(marked(panel.ControlsSelections), 1);
    EXPECT_EQ(hub->vehicleCanvas->steeringType, pkg::vehicle::SteeringType::SteeringWheel);
    // The fallback 0 differs from the expected 2, so a tap that stored nothing would fail here.
    EXPECT_EQ(Prefs::getInt("QualityLevel", 0), 2);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2);

    // The effects slider reaches the service and the car at once; the music keeps its volume.
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // Read before the slider moves, as the reference for the music check below.
    const float music = sound->musicAudioSource->volume();
    panel.SoundsSlider->setValue(0.0f);
    EXPECT_FLOAT_EQ(sound->sfxAudioSource->volume(), 0.0f);
    EXPECT_FLOAT_EQ(hub->vehicle->sound.masterVolume(), 0.0f);
    EXPECT_FLOAT_EQ(hub->WindFandAudioSource->volume(), 0.0f);
    EXPECT_FLOAT_EQ(sound->musicAudioSource->volume(), music);

    tap("SettingsCloseButton");
    EXPECT_FALSE(shown(&panel.gameObject()));
}

TEST_F(SettingsPanelPlayTest, TheWindmillIsTheTerrainHolderAndTurns) {
    play();
    ASSERT_TRUE(hub->TerrainObjRef);
    const glm::quat before = hub->TerrainObjRef->transform().rotation();
    runtime.stepFor(0.5f);
    // For unit quaternions the dot product is the cosine of half the angle between them, so a
    // value below 0.9999 means a turn of more than about 1.6 degrees. The absolute value is needed
    // because q and -q are the same rotation.
    EXPECT_LT(std::abs(glm::dot(before, hub->TerrainObjRef->transform().rotation())), 0.9999f);
}

}  // namespace
