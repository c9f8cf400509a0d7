// Walking with the on-screen joystick in the game's own gameplay scene: a finger holds the knob
// toward the car until the enter button appears, and the player gets in.
#include "tests/game/hub/gameplay_scene_fixture.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "game/control/third_person_joystick.h"
#include "game/control/v_car_control.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"
#include "packages/character/third_person_controller.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;

using scenetest::shown;

using JoystickWalkPlayTest = scenetest::GameplaySceneTest;

// The walk runs in simulated frames through the same touch input a player uses; nothing moves the
// character directly. The ASSERT checks come first because the steps below dereference what they
// check.
TEST_F(JoystickWalkPlayTest, HoldingTheJoystickTowardTheCarWalksThereAndOffersTheEnterButton) {
    loadGameplay(ModeSelection::GameModes::OpenWorldMode);
    ASSERT_TRUE(hub->Character);
    ASSERT_FALSE(hub->JoyStickImage.empty());
    auto* stick = hub->JoyStickImage[0]->getComponent<ThirdPersonJoystick>();
    ASSERT_NE(stick, nullptr) << "the first on-foot touch area carries the joystick";
    ASSERT_FALSE(shown(hub->EnterButton)) << "away from the car";

    // Aim the stick from the character at the car's door, in the on-foot camera's frame.
    const glm::vec3 door = hub->_selectedCar->getComponent<VCarControl>()->PlayerPositionSystem.sitPoint->transform().position();
    const glm::vec3 start = hub->Character->transform().position();
    glm::vec3 toDoor = door - start;
    toDoor.y = 0.0f;
    // Measured flat, like the distance left at the end, so a height difference between character
    // and door cannot count as progress.
    const float distanceBefore = glm::length(toDoor);
    ASSERT_NE(engine::Camera::main(), nullptr);
    glm::vec3 forward = engine::Camera::main()->transform().forward(), right = engine::Camera::main()->transform().right();
    // A tilted camera would shorten the forward axis on the ground, so both axes are flattened
    // here and normalized below. With the door 4 m to the right and 3 m ahead, aim becomes (0.8,
    // 0.6): x is sideways, y is ahead.
    forward.y = right.y = 0.0f;
    const glm::vec2 aim = glm::normalize(glm::vec2(glm::dot(toDoor, glm::normalize(right)), glm::dot(toDoor, glm::normalize(forward))));

    const glm::vec2 knob = engine::UiDriver::centreOf(*hub->JoyStickImage[0]->getComponent<engine::RectTransform>());
    engine::InputSystem& touches = runtime.input();
    touches.touchBegin(0, knob);
    // One frame passes with the finger resting on the knob, so the press and the drag arrive in
    // separate frames.
    runtime.step(1.0f / 60.0f);
    touches.touchMove(0, knob + aim * 150.0f);  // past the rim: full stick
    float held = 0.0f;
    // Polls every 0.1 s and gives up after about 5 s. The loop can end either way, so the check
    // after it decides whether the button really appeared.
    while (!shown(hub->EnterButton) && held < 5.0f) {
        runtime.stepFor(0.1f);
        held += 0.1f;
    }
    EXPECT_TRUE(shown(hub->EnterButton)) << "after " << held << " s the character is "
                                         << glm::distance(hub->Character->transform().position(), door) << " m from the door";
    EXPECT_GT(held, 0.5f) << "it took a walk to get there";
    glm::vec3 walked = hub->Character->transform().position() - start;
    walked.y = 0.0f;
    // A dot product of 0.9 allows about 26 degrees off the straight line. Both vectors are flat,
    // so slopes on the way do not matter.
    EXPECT_GT(glm::dot(glm::normalize(walked), glm::normalize(toDoor)), 0.9f) << "it walked toward the car";
    glm::vec3 left = door - hub->Character->transform().position();
    left.y = 0.0f;
    EXPECT_LT(glm::length(left), distanceBefore - 2.0f);

    touches.touchEnd(0);
    runtime.stepFor(0.5f);
    // The button must outlast the release: a character that kept walking could leave the car's
    // range within this half second.
    EXPECT_TRUE(shown(hub->EnterButton)) << "it stopped by the car";
    EXPECT_EQ(stick->transform().localPosition(), stick->m_StartPos) << "the knob is back at rest";

    finger.tap(*hub->EnterButton->getComponent<engine::RectTransform>());
    runtime.stepFor(4.5f);
    EXPECT_TRUE(hub->EnterScript->driving);
    for (const auto& line : runtime.log().lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    }
}

// The glow covers the knob, so the drag works only if the touch reaches the joystick underneath
// it.
TEST_F(JoystickWalkPlayTest, InStoryMissionOneTheFirstDragThroughTheGlowEndsTheJoystickHint) {
    loadGameplay(ModeSelection::GameModes::StoryMode);
    ASSERT_TRUE(shown(hub->JoyStickTut));
    ASSERT_TRUE(shown(hub->GlowJoyStick)) << "the glow lies over the knob";
    const glm::vec3 start = hub->Character->transform().position();
    finger.drag(*hub->JoyStickImage[0]->getComponent<engine::RectTransform>(), {0.0f, 120.0f}, 30);
    EXPECT_FALSE(shown(hub->JoyStickTut));
    EXPECT_FALSE(shown(hub->GlowJoyStick));
    EXPECT_TRUE(shown(hub->CharCameraSwipeLeft)) << "the camera-swipe hint takes over";
    // The fallback of 0 makes a key that was never written fail here.
    EXPECT_EQ(Prefs::getInt("JostickTutEnd", 0), 1);
    EXPECT_GT(glm::distance(hub->Character->transform().position(), start), 0.5f) << "the drag walked the character";
}

}  // namespace
