// The phone call's split-screen follow cameras, and the touch-orbit camera.
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "game/camera/camera_movement.h"
#include "game/camera/split_screen_cameras.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"
#include "packages/character/third_person_controller.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::GameObject;

// Compares one axis at a time, so a failure shows which component is off.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The camera looks at `target`.
void expectLooksAt(const engine::Transform& camera, glm::vec3 target) {
    // The target must not coincide with the camera, as a zero vector cannot be normalized. Only
    // the direction is compared, so roll about it goes unchecked.
    const glm::vec3 toward = glm::normalize(target - camera.position());
    expectNear(camera.forward(), toward, 1e-4f);
}

// Gives both follow cameras a bare hub to read their subjects from. A test fills in HenryAnim or
// Character itself, and a subject left out stays null.
class SplitScreenCamerasTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    GameManager* hub = nullptr;

    void SetUp() override {
        resetHandOverValues();
        // Set before the GameManager is added, so the hub finds this mode when it starts. The mode
        // is static and outlives the fixture.
        ModeSelection::Modes = static_cast<ModeSelection::GameModes>(-1);  // a hub that builds nothing
        hub = &GameObject::create("GameManager").addComponent<GameManager>();
    }
    void TearDown() override { resetHandOverValues(); }
    void step() { runtime.step(1.0f / 60.0f); }

    // Makes the new object the hub's current caller. A second call replaces the hub's reference
    // but leaves the earlier object in the scene.
    GameObject& caller(glm::vec3 at, float yaw) {
        GameObject& go = GameObject::create("Friend");
        go.transform().setPosition(at);
        go.transform().setEulerAngles({0.0f, yaw, 0.0f});
        hub->HenryAnim = go.addComponent<engine::Animator>(std::make_shared<engine::AnimatorController>());
        return go;
    }
    // A switched-off camera, switched on by the test as the call shows the split screen.
    template <class T>
    T& camera(glm::vec3 offset) {
        GameObject& go = GameObject::create("SplitCamera");
        // Switched off before the component is added, because the camera places itself as soon as
        // it is switched on and needs its offset by then.
        go.setActive(false);
        T& follow = go.addComponent<T>();
        follow.CameraPositionSet = offset;
        return follow;
    }
};

TEST_F(SplitScreenCamerasTest, TheCallerCameraTakesItsForwardOffsetAlongTheCallerAndTheRestInWorldAxes) {
    GameObject& friendObject = caller({10, 0, 20}, 0.0f);  // facing world +z
    auto& cam = camera<Camera_Handler_Hanry>({1, 2, 3});
    cam.gameObject().setActive(true);
    // At once, inside the switch-on: 3 in front, 2 up, 1 along world x.
    expectNear(cam.transform().position(), {11, 2, 23});
    expectLooksAt(cam.transform(), {10, 0, 20});

    // Turned 90 degrees (now facing +x): only the forward part swings round.
    friendObject.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    step();
    // Forward is now +x, so x is 10 + 3 + 1 = 14, while z falls back to the caller's own 20.
    expectNear(cam.transform().position(), {14, 2, 20});
    expectLooksAt(cam.transform(), {10, 0, 20});
}

TEST_F(SplitScreenCamerasTest, ThePlayerCameraFollowsTheHubsCharacterEveryFrameEvenWhilePaused) {
    GameObject& player = GameObject::create("Player");
    player.transform().setPosition({-5, 1, 0});
    player.transform().setEulerAngles({0.0f, 180.0f, 0.0f});  // facing -z
    hub->Character = player.addComponent<pkg::character::ThirdPersonController>();
    auto& cam = camera<Camera_PositionSplit>({0, 1.6f, 2.5f});
    cam.gameObject().setActive(true);
    // Facing -z, the 2.5 forward gives z = -2.5, and the height is 1 + 1.6 = 2.6.
    expectNear(cam.transform().position(), {-5, 2.6f, -2.5f});

    // With a time scale of 0 the scaled frame time is zero, so a follow that depended on it would
    // leave the camera at x = -5.
    runtime.time().setTimeScale(0.0f);
    player.transform().setPosition({0, 1, 0});
    step();
    expectNear(cam.transform().position(), {0, 2.6f, -2.5f});
    expectLooksAt(cam.transform(), {0, 1, 0});
}

TEST_F(SplitScreenCamerasTest, SwitchedOffTheCamerasStopAndSwitchedOnTheyTakeTheCallerAnew) {
    GameObject& first = caller({0, 0, 0}, 0.0f);
    auto& cam = camera<Camera_Handler_Hanry>({0, 0, 4});
    cam.gameObject().setActive(true);
    cam.gameObject().setActive(false);
    first.transform().setPosition({50, 0, 0});
    step();
    expectNear(cam.transform().position(), {0, 0, 4});  // stopped with its object

    caller({-20, 0, 0}, 0.0f);  // a caller of a newer mission
    cam.gameObject().setActive(true);
    // Switching on reads the caller from the hub again. A reference kept from the first time would
    // put the camera at (50, 0, 4), beside the old caller.
    EXPECT_EQ(cam.HenryPosition.get(), &hub->HenryAnim->gameObject());
    expectNear(cam.transform().position(), {-20, 0, 4});
}

TEST_F(SplitScreenCamerasTest, ACameraWithoutItsSubjectStaysWhereItIs) {
    // The hub exists here, but its HenryAnim and Character were never set, so both cameras run
    // without a subject.
    auto& callerCam = camera<Camera_Handler_Hanry>({1, 2, 3});
    auto& playerCam = camera<Camera_PositionSplit>({1, 2, 3});
    callerCam.transform().setPosition({7, 7, 7});
    playerCam.transform().setPosition({8, 8, 8});
    callerCam.gameObject().setActive(true);
    playerCam.gameObject().setActive(true);
    step();
    expectNear(callerCam.transform().position(), {7, 7, 7});
    expectNear(playerCam.transform().position(), {8, 8, 8});

    GameObject::destroy(&hub->gameObject());  // no hub at all
    step();
    // The hub is gone after the first step, so this second one runs the camera through a whole
    // frame without it.
    step();
    expectNear(playerCam.transform().position(), {8, 8, 8});
}

// The orbit camera needs only a target and touches, so this fixture creates no hub.
class CameraMovementTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    void step() { runtime.step(1.0f / 60.0f); }
};

TEST_F(CameraMovementTest, AMovingTouchOrbitsAtTheMeasuredDistanceAndKeepsTheHeight) {
    GameObject& target = GameObject::create("Target");
    GameObject& go = GameObject::create("OrbitCamera");
    go.transform().setPosition({0, 3, -4});
    auto& orbit = go.addComponent<CameraMovement>();
    orbit.target = target;
    step();
    // Measured from the starting offset: the square root of 3 * 3 + 4 * 4 is 5.
    EXPECT_NEAR(orbit.distanceFromTarget, 5.0f, 1e-5f);
    expectLooksAt(go.transform(), {0, 0, 0});

    runtime.input().touchBegin(0, {500, 500});
    step();  // began: ignored
    expectNear(go.transform().position(), {0, 3, -4});
    // The turn is 0.1 degree per pixel, and this drag is purely horizontal, so only the yaw
    // changes.
    runtime.input().touchMove(0, {1400, 500});  // 900 px right: yaw 90 degrees
    step();
    // Looking along +x from 5 m behind the target, at the height it had.
    expectNear(go.transform().position(), {-5, 3, 0}, 1e-3f);
    expectLooksAt(go.transform(), {0, 0, 0});
    step();  // stationary: ignored
    expectNear(go.transform().position(), {-5, 3, 0}, 1e-3f);
    runtime.input().touchEnd(0);
    step();  // ended: ignored
    expectNear(go.transform().position(), {-5, 3, 0}, 1e-3f);
}

TEST_F(CameraMovementTest, WithoutATargetNothingMoves) {
    GameObject& go = GameObject::create("OrbitCamera");
    go.transform().setPosition({1, 2, 3});
    auto& orbit = go.addComponent<CameraMovement>();
    runtime.input().touchBegin(0, {500, 500});
    step();
    runtime.input().touchMove(0, {900, 500});
    step();
    expectNear(go.transform().position(), {1, 2, 3});
    // Still the starting value: nothing was measured. Taking the world origin as a target would
    // have given about 3.74.
    EXPECT_FLOAT_EQ(orbit.distanceFromTarget, 5.0f);
}

}  // namespace
