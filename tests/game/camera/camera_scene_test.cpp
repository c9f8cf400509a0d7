// The camera pieces as the gameplay scene's content places them.
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "game/camera/custom_input_provider.h"
#include "game/camera/input_handler_virtual_camera.h"
#include "game/camera/split_screen_cameras.h"
#include "game/control/player_script.h"
#include "packages/vcam/free_look_camera.h"

#include "tests/game/hub/gameplay_scene_fixture.h"

namespace scenetest {
namespace {

// Adds nothing of its own; the hub, the runtime and loadGameplay come from GameplaySceneTest.
class CameraSceneTest : public GameplaySceneTest {};

TEST_F(CameraSceneTest, TheOnFootLookAreaIsTheLookPanelAndGatesTheCarsFreeLook) {
    loadGameplay(ModeSelection::GameModes::StoryMode);
    InputHandlerVirtualCamera* panel = hub->CameraInputBlocker.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject().name, "LookArea");
    auto* script = hub->_selectedCar->getComponent<Player_Script>();
    ASSERT_TRUE(script && script->FreeLookCar);
    // The gate sits on the same object as the car's free-look camera, so this reads the look axis
    // at the place where the scene puts it.
    auto* gate = script->FreeLookCar->gameObject().getComponent<CustomInputProvider>();
    ASSERT_NE(gate, nullptr);

    const glm::vec2 onPanel = engine::UiDriver::centreOf(*panel->gameObject().getComponent<engine::RectTransform>());
    ASSERT_EQ(runtime.ui().raycast(onPanel).gameObject.get(), &panel->gameObject());  // nothing covers it there
    runtime.input().touchBegin(0, onPanel);
    // The press gets a frame of its own, so the move that follows is seen as movement of a finger
    // already down on the panel.
    runtime.step(1.0f / 60.0f);
    runtime.input().touchMove(0, onPanel + glm::vec2(40.0f, 0.0f));
    runtime.step(1.0f / 60.0f);
    EXPECT_TRUE(panel->IsPointerOverPanel());
    EXPECT_NE(gate->GetAxisValue(0), 0.0f);
    runtime.input().touchEnd(0);
    // Frames have to run after the lift before the axis is read, so that the release has been
    // processed.
    runtime.stepFrames(2);
    EXPECT_FLOAT_EQ(gate->GetAxisValue(0), 0.0f);
}

TEST_F(CameraSceneTest, TheSplitCamerasWaitInsideTheSplitScreenAndFollowTheirSubjectsWhenItShows) {
    loadGameplay(ModeSelection::GameModes::StoryMode);
    ASSERT_TRUE(hub->SplitScreen && hub->HenryAnim && hub->Character);
    // Passing true includes switched-off objects in the search; both cameras are still inactive
    // here and would be missed without it.
    auto* friendCam = hub->SplitScreen->getComponentInChildren<Camera_Handler_Hanry>(true);
    auto* playerCam = hub->SplitScreen->getComponentInChildren<Camera_PositionSplit>(true);
    ASSERT_TRUE(friendCam && playerCam);
    EXPECT_FALSE(friendCam->gameObject().activeInHierarchy());
    EXPECT_FALSE(playerCam->gameObject().activeInHierarchy());

    hub->SplitScreen->setActive(true);
    runtime.step(1.0f / 60.0f);
    // Only offset.z follows the subject's forward direction; x and y are added along the world
    // axes. For a subject facing +x, an offset of (1, 2, 3) gives its position plus (4, 2, 0).
    const auto expectedFor = [](const engine::Transform& subject, glm::vec3 offset) {
        const glm::vec3 p = subject.position(), f = subject.forward();
        return glm::vec3(p.x + f.x * offset.z + offset.x, p.y + f.y * offset.z + offset.y, p.z + f.z * offset.z);
    };
    // Computed after the step, so the cameras are compared with where their subjects stand at the
    // end of that frame, even if the frame moved them.
    const glm::vec3 atFriend = expectedFor(hub->HenryAnim->transform(), friendCam->CameraPositionSet);
    const glm::vec3 atPlayer = expectedFor(hub->Character->transform(), playerCam->CameraPositionSet);
    EXPECT_LT(glm::distance(friendCam->transform().position(), atFriend), 1e-3f);
    EXPECT_LT(glm::distance(playerCam->transform().position(), atPlayer), 1e-3f);
    // Side by side, over the main camera's picture.
    auto* left = friendCam->gameObject().getComponent<engine::Camera>();
    auto* right = playerCam->gameObject().getComponent<engine::Camera>();
    ASSERT_TRUE(left && right);
    // The left picture's right edge must meet the right picture's left edge, leaving neither a gap
    // nor an overlap.
    EXPECT_FLOAT_EQ(left->rect.x + left->rect.width, right->rect.x);
}

}  // namespace
}  // namespace scenetest
