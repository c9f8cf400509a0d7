// The drive-mode, differential and friction buttons in the game's own gameplay scene, pressed
// with a finger once the player sits in the car.
#include "tests/game/hub/gameplay_scene_fixture.h"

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

using scenetest::shown;
using DriveModePlayTest = scenetest::GameplaySceneTest;

// The order matters: the car must be entered before its buttons can be tapped, and later taps
// build on the state left by earlier ones.
TEST_F(DriveModePlayTest, SeatedInTheOpenWorldTheHeadsUpButtonsChangeTheCarsDrive) {
    loadGameplay(ModeSelection::GameModes::OpenWorldMode);
    standByTheCar();
    tap(hub->EnterButton);
    // Getting in takes time, so the test runs 4.5 s and then requires the driving flag before it
    // touches any drive button.
    runtime.stepFor(4.5f);
    ASSERT_TRUE(hub->EnterScript->driving);
    auto& differentials = hub->vehicle->powertrain.differentials;
    // An ASSERT, because the checks below index entries 0 and 2 and must not run on a shorter
    // list.
    ASSERT_EQ(differentials.size(), 3u);
    auto* panel = hub->uiJeep->getComponent<DriveModePanel>();
    ASSERT_NE(panel, nullptr);

    tap(hub->FourWheelsBtn);
    EXPECT_FLOAT_EQ(differentials[2].torqueSplit, 0.5f);
    EXPECT_EQ(panel->driveText->text, "ALL WHEELS DRIVE SELECTED");
    // The same button toggles: the first tap sets the split to 0.5, the second to 1.0, which sends
    // all torque to the rear.
    tap(hub->FourWheelsBtn);
    EXPECT_FLOAT_EQ(differentials[2].torqueSplit, 1.0f) << "rear-wheel drive";
    tap(hub->Differentails);
    EXPECT_EQ(differentials[0].type, DifferentialType::Locked);
    EXPECT_EQ(panel->driveText->text, "FRONT WHEELS DIFFERENTIAL LOCKED");

    tap(panel->slipButton->gameObject());
    for (auto* wheel : hub->vehicle->wheels()) EXPECT_EQ(wheel->frictionPreset, panel->Preset);
    tap(panel->slipButton->gameObject());
    // Only the panel's preset is ruled out here, since the wheels may return to whatever preset
    // their surface gives them.
    for (auto* wheel : hub->vehicle->wheels()) EXPECT_NE(wheel->frictionPreset, panel->Preset) << "its own surface's again";
}

}  // namespace
