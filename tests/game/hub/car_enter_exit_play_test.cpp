// Getting in and out in the game's own gameplay scene, with fingers on the enter and exit
// buttons, the character put by the car (joystick_walk_play_test walks it there).
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "game/control/v_car_control.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"
#include "game/control/player_script.h"
#include "packages/character/third_person_controller.h"
#include "packages/vehicle/camera_changer.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

using scenetest::shown;

class CarEnterExitPlayTest : public scenetest::GameplaySceneTest {
protected:
    // Loads the scene and checks that it is ready to play. It returns void because the ASSERT
    // macros can only be used in a function without a result. Both pointers are checked here since
    // the tests dereference them without asking again.
    void play(ModeSelection::GameModes mode) {
        loadGameplay(mode);
        ASSERT_TRUE(hub && hub->EnterScript);
        ASSERT_FALSE(shown(hub->LoadingImage));
    }
};

TEST_F(CarEnterExitPlayTest, OpenWorldGetInAndOut) {
    play(ModeSelection::GameModes::OpenWorldMode);
    EXPECT_FALSE(shown(hub->EnterButton)) << "away from the car";
    standByTheCar();
    tap(hub->EnterButton);
    // Getting in plays out over several seconds after the tap, so the driving flag and the car's
    // controls are read only once that time has run.
    runtime.stepFor(4.5f);
    VCarEnterExit& character = *hub->EnterScript;
    EXPECT_TRUE(character.driving);
    auto* control = hub->_selectedCar->getComponent<VCarControl>();
    // Seated, the character is a child of the seat, so moving the car carries them along.
    EXPECT_EQ(character.transform().parent(), &control->PlayerPositionSystem.Seat->transform());
    EXPECT_TRUE(shown(hub->jeepInput));
    EXPECT_TRUE(shown(hub->uiJeep));
    EXPECT_FALSE(shown(hub->EnterButton));
    // Looked up once and kept, because the same rig is checked again after the exit, when it must
    // be inactive.
    auto* rig = hub->_selectedCar->getComponent<Player_Script>()->_cameraPlayer->getComponent<pkg::vehicle::CameraChanger>();
    EXPECT_TRUE(rig->gameObject().activeInHierarchy());
    EXPECT_EQ(rig->currentCameraIndex(), 0);
    ASSERT_NE(engine::Camera::main(), nullptr) << "something shows the scene while driving";
    EXPECT_TRUE(engine::Camera::main()->transform().isChildOf(rig->transform()));

    runtime.stepFor(0.5f);
    tap(hub->ExitButton);
    runtime.stepFor(4.5f);
    EXPECT_FALSE(character.driving);
    // No parent means the character is back at the scene's root and no longer moves with the car.
    EXPECT_EQ(character.transform().parent(), nullptr);
    EXPECT_TRUE(hub->Character->enabled());
    EXPECT_FALSE(shown(hub->jeepInput));
    EXPECT_FALSE(shown(hub->ExitButton));
    EXPECT_TRUE(shown(hub->EnterButton)) << "still by the car";
    EXPECT_FALSE(rig->gameObject().activeInHierarchy());
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_TRUE(engine::Camera::main()->transform().isChildOf(hub->ThirdPersonCamera->transform()));
    // The log is read from its start, so a warning or error while loading fails the test as well
    // as one from getting in or out.
    for (const auto& line : runtime.log().lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    }
}

TEST_F(CarEnterExitPlayTest, StoryMissionOneOffersNoEnterButtonBeforeTheFirstCall) {
    play(ModeSelection::GameModes::StoryMode);
    standByTheCar();
    EXPECT_FALSE(shown(hub->EnterButton));
    Prefs::setInt("IsPhoneFistTime", 1);  // as the first call leaves it
    // Steps 20 m away and returns, so the approach is made afresh with the pref already set.
    hub->Character->transform().setPosition(hub->Character->transform().position() + glm::vec3(0, 0, 20));
    runtime.stepFor(0.5f);
    standByTheCar();
    EXPECT_TRUE(shown(hub->EnterButton));
    EXPECT_TRUE(shown(hub->EnterInCarText)) << "the first-time hint";
}

TEST_F(CarEnterExitPlayTest, TheHouseTriggersFollowTheCarAndTheHorse) {
    play(ModeSelection::GameModes::OpenWorldMode);
    standByTheCar();
    tap(hub->EnterButton);
    runtime.stepFor(4.5f);
    ASSERT_TRUE(hub->EnterScript->driving);
    // The character is seated, so only the car's position is set. The second spot is 40 m further
    // along z, outside the house, and must clear the flag again.
    hub->_selectedCar->transform().setPosition({-20.0f, 0.0f, 20.0f});  // driven into the house
    runtime.stepFor(0.2f);
    EXPECT_TRUE(hub->isInHouseTrigger);
    hub->_selectedCar->transform().setPosition({-20.0f, 0.0f, 60.0f});  // and out again
    runtime.stepFor(0.2f);
    EXPECT_FALSE(hub->isInHouseTrigger);

    EXPECT_FALSE(hub->isInHorseHouseTrigger);
    // The character has to be on foot first, so that the next move places them alone and leaves
    // the car behind.
    tap(hub->ExitButton);
    runtime.stepFor(4.6f);
    hub->Character->transform().setPosition({-60.0f, 0.05f, -40.0f});  // walked into the horse house
    runtime.stepFor(0.2f);
    EXPECT_FALSE(hub->isInHorseHouseTrigger) << "the horse house counts horses";
    // Only 2 m from where the character stands, so the flag turns on for the horse and not for a
    // different place.
    hub->Horse->transform().setPosition({-58.0f, 0.0f, -40.0f});
    runtime.stepFor(0.2f);
    EXPECT_TRUE(hub->isInHorseHouseTrigger);
}

}  // namespace
