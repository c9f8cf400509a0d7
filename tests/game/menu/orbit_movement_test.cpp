// The menu's orbit camera: its pose around the target, drags that add angular speed, the pitch
// limits, the damping after the finger lifts, and the interface holding it still.
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigid_body.h"
#include "game/menu/orbit_movement.h"

#include <cmath>

namespace {

using engine::GameObject;
using menutest::MenuSceneTest;

// The damping check multiplies this same step by smoothTime, so every frame the tests run must use
// it.
constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::vec2 kOpenScreen{200.0f, 540.0f};  // left of the main panel's buttons

class Orbit : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        // This has to be stored before startMenu, because loading the scene pays the first-run
        // grant when the flag is missing.
        runtime.prefs().setInt("RewardFirstTime", 1);
        startMenu();
    }
    OrbitMovement& orbit() { return *menu->MyCamera; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.step(kFrame);
    }
    void swipe(glm::vec2 delta) { finger.dragFrom(kOpenScreen, delta); }
};

TEST_F(Orbit, LooksAtItsTargetFromItsDistance) {
    frames(1);
    const engine::Transform& camera = orbit().transform();
    const glm::vec3 target = orbit().target->transform().position();
    const glm::vec3 offset = camera.position() - target;
    EXPECT_NEAR(glm::length(offset), orbit().distance, 1e-4f);
    // Height is distance times the sine of the pitch: at the starting 9.486201 degrees that is
    // about 0.165 of the distance.
    EXPECT_NEAR(offset.y, orbit().distance * std::sin(glm::radians(UIManager::kMenuPitch)), 1e-4f) << "above it by the pitch";
    EXPECT_NEAR(glm::dot(camera.forward(), glm::normalize(-offset)), 1.0f, 1e-5f) << "facing it";
}

TEST_F(Orbit, ADragStopsThePitchAtItsLimits) {
    const struct {
        const char* name;
        float dy;
        float pitch;
    } rows[] = {{"finger up", 1000.0f, -20.0f}, {"finger down", -1000.0f, 80.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        menu->SetCamera();
        // Speed left over from the previous row would carry into this one and push the pitch the
        // other way.
        orbit().velocityY = 0.0f;
        swipe({0.0f, row.dy});
        frames(300);  // the coast has died away
        EXPECT_FLOAT_EQ(orbit().rotationXAxis, row.pitch);
    }
}

TEST_F(Orbit, KeepsTurningAfterTheFingerLiftsWhileItsSpeedDiesAway) {
    swipe({300.0f, 0.0f});
    frames(1);  // the finger has gone
    ASSERT_GT(orbit().velocityX, 0.0f);
    // Each frame adds the speed to the yaw first and damps it afterwards, so the yaw moves by the
    // speed read before the frame. With a smoothTime of 2, a speed of 6 would turn the camera by 6
    // and then drop to 6 - 6 * 2/60 = 5.8.
    for (int i = 0; i < 3; ++i) {
        const float yaw = orbit().rotationYAxis;
        const float speed = orbit().velocityX;
        frames(1);
        EXPECT_FLOAT_EQ(orbit().rotationYAxis, yaw + speed);
        EXPECT_FLOAT_EQ(orbit().velocityX, speed + (0.0f - speed) * (kFrame * orbit().smoothTime));
    }
    const float speed = orbit().velocityX;
    frames(180);
    EXPECT_LT(orbit().velocityX, speed * 0.01f);
    EXPECT_GT(orbit().rotationYAxis, UIManager::kMenuYaw) << "the yaw is never wrapped";
}

TEST_F(Orbit, AFingerOnTheInterfaceHoldsAnglesAndSpeeds) {
    swipe({300.0f, 100.0f});
    const float yaw = orbit().rotationYAxis, pitch = orbit().rotationXAxis;
    const float vx = orbit().velocityX, vy = orbit().velocityY;
    // Without a coast under way, the equal speeds below would prove nothing.
    ASSERT_NE(vx, 0.0f);
    runtime.input().touchBegin(3, engine::UiDriver::centreOf(*GameObject::find("ProfileButton")->getComponent<engine::RectTransform>()));
    frames(5);
    EXPECT_EQ(orbit().rotationYAxis, yaw);
    EXPECT_EQ(orbit().rotationXAxis, pitch);
    EXPECT_EQ(orbit().velocityX, vx);
    EXPECT_EQ(orbit().velocityY, vy);
}

// No frame runs before the checks, so both effects must happen while the component is being added.
// The body goes on first so that it is there to be frozen.
TEST_F(Orbit, SwitchingOnRegistersItAndFreezesItsBodysRotation) {
    GameObject& camera = GameObject::create("SecondCamera");
    auto& body = camera.addComponent<engine::RigidBody>();
    auto& second = camera.addComponent<OrbitMovement>();
    EXPECT_EQ(OrbitMovement::instance.get(), &second);
    EXPECT_TRUE(body.freezeRotation());
}

// One turn at most is added or taken away before the clamp: -400 becomes -40 and stops at -20,
// while 725 becomes 365 and stops at 80. Folding fully would have made 725 into 5.
TEST(OrbitClampAngle, FoldsOneTurnThenClamps) {
    const struct {
        float angle, expected;
    } rows[] = {
        {30.0f, 30.0f}, {-20.0f, -20.0f}, {-25.0f, -20.0f}, {85.0f, 80.0f},
        {-370.0f, -10.0f}, {370.0f, 10.0f}, {-400.0f, -20.0f}, {725.0f, 80.0f},
    };
    for (const auto& row : rows) EXPECT_FLOAT_EQ(OrbitMovement::ClampAngle(row.angle, -20.0f, 80.0f), row.expected) << row.angle;
}

}  // namespace
