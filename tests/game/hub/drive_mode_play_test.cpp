// The drive-mode, differential and friction buttons in the game's own gameplay scene, pressed
// with a finger once the player sits in the car.
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/control/drive_mode_panel.h"
#include "game/control/v_car_control.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"
#include "packages/character/third_person_controller.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using pkg::vehicle::DifferentialType;

bool shown(const engine::Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

TEST(DriveModePlayTest, SeatedInTheOpenWorldTheHeadsUpButtonsChangeTheCarsDrive) {
    resetHandOverValues();
    engine::Runtime runtime;
    engine::UiDriver finger{runtime};
    content::registerContent(runtime);
    ModeSelection::Modes = ModeSelection::GameModes::OpenWorldMode;
    runtime.loadSceneNow(0);
    runtime.loadSceneNow(content::kGameplayScene);
    runtime.stepFor(2.0f);
    GameManager* hub = GameManager::_instance.get();
    ASSERT_NE(hub, nullptr);
    const glm::vec3 door = hub->_selectedCar->getComponent<VCarControl>()->PlayerPositionSystem.sitPoint->transform().position();
    hub->Character->transform().setPosition(door + glm::vec3(0.0f, 0.05f, 0.0f));
    runtime.stepFor(0.5f);
    ASSERT_TRUE(shown(hub->EnterButton));
    finger.tap(*hub->EnterButton->getComponent<engine::RectTransform>());
    runtime.stepFor(4.5f);
    ASSERT_TRUE(hub->EnterScript->driving);

    auto tap = [&](const engine::Ref<GameObject>& button) {
        ASSERT_TRUE(shown(button)) << button->name;
        finger.tap(*button->getComponent<engine::RectTransform>());
    };
    auto& differentials = hub->vehicle->powertrain.differentials;
    ASSERT_EQ(differentials.size(), 3u);
    auto* panel = hub->uiJeep->getComponent<DriveModePanel>();
    ASSERT_NE(panel, nullptr);

    tap(hub->FourWheelsBtn);
    EXPECT_FLOAT_EQ(differentials[2].torqueSplit, 0.5f);
    EXPECT_EQ(panel->driveText->text, "ALL WHEELS DRIVE SELECTED");
    tap(hub->FourWheelsBtn);
    EXPECT_FLOAT_EQ(differentials[2].torqueSplit, 1.0f) << "rear-wheel drive";
    tap(hub->Differentails);
    EXPECT_EQ(differentials[0].type, DifferentialType::Locked);
    EXPECT_EQ(panel->driveText->text, "FRONT WHEELS DIFFERENTIAL LOCKED");

    tap(panel->slipButton->gameObject());
    for (auto* wheel : hub->vehicle->wheels()) EXPECT_EQ(wheel->frictionPreset, panel->Preset);
    tap(panel->slipButton->gameObject());
    for (auto* wheel : hub->vehicle->wheels()) EXPECT_NE(wheel->frictionPreset, panel->Preset) << "its own surface's again";
    resetHandOverValues();
}

}  // namespace
