/*
 * Puts virtual cameras of differing priority, binding and input around a car, runs frames, and
 * checks where the main camera ends up. The fixture owns one main camera with a brain and one
 * target; each test adds its own cameras through the two factory helpers. State is written first,
 * then a frame is stepped, then the main camera is read, because the brain's choice and pose show
 * only after a frame. Several tests carry state from one check to the next, so their steps cannot
 * be reordered.
 */
#include "packages/vcam/axis_input_provider.h"
#include "packages/vcam/camera_brain.h"
#include "packages/vcam/free_look_camera.h"
#include "packages/vcam/virtual_camera.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "tests/engine/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using pkg::vcam::AxisInputProvider;
using pkg::vcam::BindingMode;
using pkg::vcam::BodyKind;
using pkg::vcam::CameraBrain;
using pkg::vcam::FreeLookCamera;
using pkg::vcam::VirtualCamera;
using pkg::vcam::wrapDegrees;
using pkg::vcam::yawOf;

// Compares axis by axis, so the distance between the points may reach about 1.7 times the
// tolerance. A mismatch is recorded without ending the test, and it is reported at this helper; in
// table tests the scoped trace tells which row it came from.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A main camera with a brain, and a target (the car) at the origin facing +z.
class VcamTest : public enginetest::EngineTest {
protected:
    // Members initialise in declaration order, so this one has to stay above the two references
    // below, which look up their components on it.
    GameObject& mainCamera = makeMainCamera();
    engine::Camera& camera = *mainCamera.getComponent<engine::Camera>();
    CameraBrain& brain = *mainCamera.getComponent<CameraBrain>();
    GameObject& car = GameObject::create("Car");

    // Static, because it runs while the fixture's members are still being initialised and so must
    // not touch them.
    static GameObject& makeMainCamera() {
        GameObject& go = GameObject::create("Main Camera");
        go.tag = "MainCamera";
        go.addComponent<engine::Camera>();
        go.addComponent<CameraBrain>();
        return go;
    }

    // Follow and look-at both point at the car, so the car's pose alone decides where such a
    // camera goes and what it faces.
    template <class T = VirtualCamera>
    T& makeCamera(const std::string& name, int priority) {
        T& cam = GameObject::create(name).addComponent<T>();
        cam.priority = priority;
        cam.setFollow(&car.transform());
        cam.setLookAt(&car.transform());
        return cam;
    }
    // A camera that stays where it is put: its position tells which one the brain shows.
    VirtualCamera& makeStatic(const std::string& name, int priority, glm::vec3 at) {
        VirtualCamera& cam = GameObject::create(name).addComponent<VirtualCamera>();
        cam.priority = priority;
        cam.body = BodyKind::Static;
        // Ties the lens to the position: cameras at x = 1, 2 and 3 get 41, 42 and 43 degrees, so a
        // lens taken from the wrong camera is noticed.
        cam.fieldOfView = 40.0f + at.x;
        cam.transform().setPosition(at);
        return cam;
    }
    // Heading of the camera around the car: 0 when it sits behind a car facing +z.
    float headingAroundCar() const {
        // Takes the yaw of the line from camera to car, so a camera at -x of the car reads 90 and
        // one at -z reads 0.
        return yawOf(car.transform().position() - mainCamera.transform().position());
    }
};

TEST_F(VcamTest, BrainShowsTheLiveCameraOfHighestPriority) {
    // Creation order matters: B and C tie at 20, and C wins the first row because it came last.
    VirtualCamera& a = makeStatic("A", 10, {1, 0, 0});
    VirtualCamera& b = makeStatic("B", 20, {2, 0, 0});
    VirtualCamera& c = makeStatic("C", 20, {3, 0, 0});
    struct Row {
        const char* what;
        std::function<void()> change;
        VirtualCamera* expected;
    };
    // The changes add up from row to row, so no row can be moved or run alone. For instance,
    // disabling B yields A only because C was lowered to 5 two rows earlier.
    const std::vector<Row> rows{
        {"equal priorities: the one switched on last", [] {}, &c},
        {"a lowered priority hands over", [&] { c.priority = 5; }, &b},
        {"a disabled camera is not live", [&] { b.setEnabled(false); }, &a},
        {"re-enabled, it is the most recent of its priority", [&] { b.setEnabled(true); }, &b},
        {"a raised priority ties, the older activation loses", [&] { c.priority = 20; }, &b},
        {"an inactive object is not live", [&] { b.gameObject().setActive(false); }, &c},
        {"a destroyed camera is not live", [&] { GameObject::destroy(&c.gameObject()); }, &a},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.change();
        step();
        // Stops at the first wrong camera, since later rows build on this state. The expected
        // camera is dereferenced below, so a row must not expect one that its own change
        // destroyed.
        ASSERT_EQ(brain.activeVirtualCamera(), row.expected);
        expectNear(mainCamera.transform().position(), row.expected->transform().position());
        EXPECT_FLOAT_EQ(camera.fieldOfView, row.expected->fieldOfView);
    }
    // B's object is inactive and C is destroyed by now, so switching A off leaves no live camera
    // at all.
    a.setEnabled(false);
    step();
    EXPECT_EQ(brain.activeVirtualCamera(), nullptr);
    expectNear(mainCamera.transform().position(), {1, 0, 0});  // left where it was
}

TEST_F(VcamTest, BrainBlendsToANewCameraOverTheBlendTime) {
    brain.blendTime = 1.0f;
    makeStatic("A", 10, {0, 0, 0});
    VirtualCamera& b = makeStatic("B", 5, {10, 0, 0});
    // Lets A be shown first, so that raising B afterwards has a view to blend from.
    step();
    b.priority = 20;
    std::vector<VirtualCamera*> activated;
    // Added after A has been shown, so the list holds only what the switch to B reports: one event
    // for the whole blend, not one per frame.
    brain.cameraActivated.add([&](VirtualCamera* now, VirtualCamera*) { activated.push_back(now); });
    Time::setTimeScale(0.0f);  // a blend runs in real time, also while paused
    stepFor(0.5f);
    EXPECT_TRUE(brain.isBlending());
    // Half of the 1 s blend from x = 0 to x = 10 is 5. The wide tolerance leaves room for the
    // frame in which the blend starts.
    EXPECT_NEAR(mainCamera.transform().position().x, 5.0f, 0.6f);
    // 0.5 + 0.6 = 1.1 s, just past the end of the blend.
    stepFor(0.6f);
    EXPECT_FALSE(brain.isBlending());
    expectNear(mainCamera.transform().position(), {10, 0, 0});
    EXPECT_EQ(activated, std::vector<VirtualCamera*>{&b});
}

TEST_F(VcamTest, OrbitalOffsetTurnsWithTheTargetHeading) {
    VirtualCamera& cam = makeCamera("Follow", 10);
    // Two up and six behind, measured in the target's heading when locked. With the car at (10, 0,
    // 5) and yaw 90, behind is -x, which gives (4, 2, 5).
    cam.orbitalBody()->followOffset = {0, 2, -6};
    car.transform().setPosition({10, 0, 5});
    struct Row {
        const char* what;
        BindingMode mode;
        float carYaw;
        glm::vec3 expected;
    };
    const std::vector<Row> rows{
        {"locked, car facing +x: behind it is -x", BindingMode::LockToTargetWithWorldUp, 90, {4, 2, 5}},
        {"locked, car facing -z", BindingMode::LockToTargetWithWorldUp, 180, {10, 2, 11}},
        {"locked, car pitched up keeps world up", BindingMode::LockToTargetWithWorldUp, 0, {10, 2, -1}},
        {"world space ignores the heading", BindingMode::WorldSpace, 90, {10, 2, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        cam.orbitalBody()->bindingMode = row.mode;
        // The row with yaw 0 doubles as the pitched one. If the pitch reached the offset, the
        // camera would leave height 2 and the row would fail.
        car.transform().setEulerAngles({row.carYaw == 0 ? -30.0f : 0.0f, row.carYaw, 0});
        step();
        expectNear(mainCamera.transform().position(), row.expected);
        const glm::vec3 toCar = glm::normalize(car.transform().position() - row.expected);
        expectNear(mainCamera.transform().forward(), toCar);  // looks at its look-at target
    }

    // The hub eases the offset by writing it; the next frame uses it.
    cam.orbitalBody()->followOffset = {-2, 1.78f, -3.88f};
    step();
    // The last row left the binding in world space, so the offset is added unrotated: 10 - 2 = 8
    // and 5 - 3.88 = 1.12.
    expectNear(mainCamera.transform().position(), {8, 1.78f, 1.12f});
}

TEST_F(VcamTest, SimpleFollowTrailsInsteadOfTurningWithTheTarget) {
    VirtualCamera& cam = makeCamera("Follow", 10);
    cam.orbitalBody()->bindingMode = BindingMode::SimpleFollowWithWorldUp;
    cam.orbitalBody()->followOffset = {0, 2, -6};
    step();
    expectNear(mainCamera.transform().position(), {0, 2, -6});

    car.transform().setEulerAngles({0, 90, 0});  // turning on the spot leaves the camera be
    step();
    expectNear(mainCamera.transform().position(), {0, 2, -6});

    car.transform().setPosition({20, 0, 0});  // driving off pulls it along, 6 m behind
    step();
    const glm::vec3 p = mainCamera.transform().position();
    EXPECT_NEAR(glm::length(glm::vec2(p.x - 20, p.z)), 6.0f, 1e-3f);
    // The camera is pulled along the line from its old place (0, -6) to the car at (20, 0), a
    // direction of (20, 6) or about 73 degrees. Wrapping keeps a difference near a full turn from
    // counting as an error.
    EXPECT_NEAR(wrapDegrees(headingAroundCar() - yawOf(glm::vec3(20, 0, 6))), 0.0f, 0.01f);
}

TEST_F(VcamTest, FreeLookRecentresToTheTargetHeadingOverTheDuration) {
    FreeLookCamera& look = makeCamera<FreeLookCamera>("FreeLook", 10);
    look.bindingMode = BindingMode::LockToTargetWithWorldUp;
    // On, with a wait of 0.5 s and then 1 s of turning, so the axis should arrive 1.5 s after the
    // start.
    look.recenterToTargetHeading = {true, 0.5f, 1.0f};
    // In the locked binding the axis counts from the car's heading: value 0 with the car at 30
    // degrees means a heading of 30 around it.
    look.xAxis.value = 90.0f;
    car.transform().setEulerAngles({0, 30, 0});

    stepFor(0.5f);
    EXPECT_NEAR(look.xAxis.value, 90.0f, 2.0f);  // still waiting
    stepFor(0.5f);
    EXPECT_NEAR(look.xAxis.value, 45.0f, 2.0f);  // halfway
    stepFor(0.6f);
    EXPECT_NEAR(look.xAxis.value, 0.0f, 1e-3f);
    EXPECT_NEAR(headingAroundCar(), 30.0f, 0.01f);  // right behind the car

    // Look input stops it; it waits again before it starts over.
    look.xAxis.inputValue = 10.0f;
    step();
    // Cleared after a single frame, so exactly one frame of input is in the axis and the wait can
    // begin again.
    look.xAxis.inputValue = 0.0f;
    const float turned = look.xAxis.value;
    EXPECT_NEAR(turned, 10.0f * look.xAxis.gain, 1e-3f);
    // 0.4 s is inside the 0.5 s wait, so the value must not move at all. The 1.2 s that follow
    // bring the total to 1.6 s, past the 1.5 s needed.
    stepFor(0.4f);
    EXPECT_FLOAT_EQ(look.xAxis.value, turned);
    stepFor(1.2f);
    EXPECT_NEAR(look.xAxis.value, 0.0f, 1e-3f);
}

TEST_F(VcamTest, SwitchingBindingKeepsTheViewThenRecentringSwingsBehind) {
    // The car-camera reset: simple follow -> locked with re-centring -> simple follow again.
    FreeLookCamera& look = makeCamera<FreeLookCamera>("FreeLook", 10);
    look.bindingMode = BindingMode::SimpleFollowWithWorldUp;
    look.xAxis.value = 90.0f;
    step();
    car.transform().setEulerAngles({0, 60, 0});  // simple follow does not turn with it
    step();
    const glm::vec3 side = mainCamera.transform().position();
    EXPECT_NEAR(headingAroundCar(), 90.0f, 0.01f);

    look.bindingMode = BindingMode::LockToTargetWithWorldUp;
    look.recenterToTargetHeading = {true, 0.0f, 1.0f};
    step();
    // With no wait, re-centring already moves during this first frame, hence the looser tolerance.
    // Keeping the view at 90 with the car at 60 leaves 30 degrees to swing.
    expectNear(mainCamera.transform().position(), side, 0.2f);  // no jump at the switch
    stepFor(1.1f);
    EXPECT_NEAR(headingAroundCar(), 60.0f, 0.01f);
    EXPECT_NEAR(look.xAxis.value, 0.0f, 1e-3f);

    look.bindingMode = BindingMode::SimpleFollowWithWorldUp;
    look.recenterToTargetHeading.enabled = false;
    const glm::vec3 behind = mainCamera.transform().position();
    // With re-centring off and the car at rest, switching back must leave the camera where the
    // swing ended.
    stepFor(0.5f);
    expectNear(mainCamera.transform().position(), behind);
}

// Passes look input only while `open`, like a look panel under the finger.
class GatedProvider : public AxisInputProvider {
public:
    bool open = true;
    int queries = 0;
    // Counts the call even when closed, so the tests can tell a camera that was not asked from one
    // that was told zero.
    float getAxisValue(int axis) override {
        ++queries;
        return open ? (axis == 0 ? 2.0f : 0.0f) : 0.0f;
    }
};

TEST_F(VcamTest, LiveCameraQueriesItsOverriddenAxisProviderEachFrame) {
    FreeLookCamera& look = makeCamera<FreeLookCamera>("FreeLook", 10);
    // Adding the component to the camera's own object is all the wiring there is; the camera asks
    // it through the base class.
    GatedProvider& gate = look.gameObject().addComponent<GatedProvider>();
    FreeLookCamera& standby = makeCamera<FreeLookCamera>("Standby", 1);
    GatedProvider& standbyGate = standby.gameObject().addComponent<GatedProvider>();

    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(gate.queries, 20);  // both axes, every frame
    // Ten frames of 2 times the gain: the input is added per frame and not scaled by frame time.
    EXPECT_NEAR(look.xAxis.value, 10 * 2.0f * look.xAxis.gain, 1e-3f);
    EXPECT_EQ(standbyGate.queries, 0);  // only the shown camera takes input
    EXPECT_FLOAT_EQ(standby.xAxis.value, 0.0f);

    gate.open = false;
    const float held = look.xAxis.value;
    for (int i = 0; i < 5; ++i) step();
    EXPECT_FLOAT_EQ(look.xAxis.value, held);
}

TEST_F(VcamTest, DefaultAxisProviderReadsTheMouseAxes) {
    VirtualCamera& cam = makeCamera("Follow", 10);
    AxisInputProvider& provider = cam.gameObject().addComponent<AxisInputProvider>();
    // The first move and frame set a known pointer position; the second move then gives a change
    // of 30 in x.
    runtime.input().mouseMove({100, 100});
    step();
    runtime.input().mouseMove({130, 100});
    step();
    // Without this, a mouse axis stuck at zero would make the comparison for axis 0 pass for
    // nothing.
    ASSERT_NE(Input::getAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(provider.getAxisValue(0), Input::getAxis("Mouse X"));
    EXPECT_FLOAT_EQ(provider.getAxisValue(1), Input::getAxis("Mouse Y"));
    // Axes other than 0 and 1 have no mouse axis behind them and read as zero.
    EXPECT_FLOAT_EQ(provider.getAxisValue(2), 0.0f);
    EXPECT_FLOAT_EQ(provider.getAxisValue(7), 0.0f);
}

TEST_F(VcamTest, NoiseShakesWithinItsAmplitudeAndStopsWithTime) {
    VirtualCamera& cam = makeCamera("Follow", 10);
    step();
    const glm::vec3 still = mainCamera.transform().position();

    cam.noiseProfile = pkg::vcam::NoiseProfile{0.05f, 0.8f, 5.0f};
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        step();
        // Keeps the largest of 30 frames, since a single frame may catch the noise near zero.
        largest = std::max(largest, glm::length(mainCamera.transform().position() - still));
    }
    EXPECT_GT(largest, 0.01f);
    // Each axis may move by up to 0.05, so the farthest corner lies 0.05 times the square root of
    // 3, about 0.087, away.
    EXPECT_LE(largest, 0.05f * std::sqrt(3.0f) + 1e-4f);
    expectNear(cam.transform().position(), still);  // the shake never reaches its transform

    Time::setTimeScale(0.0f);  // paused: the shake holds still
    const glm::vec3 frozen = mainCamera.transform().position();
    stepFor(0.2f);
    // Far tighter than the default tolerance, which could hide a slow drift.
    expectNear(mainCamera.transform().position(), frozen, 1e-6f);

    Time::setTimeScale(1.0f);
    cam.noiseProfile.reset();
    step();
    expectNear(mainCamera.transform().position(), still);
}

}  // namespace
