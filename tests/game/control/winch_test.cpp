// The winch on the game's own car: throwing the hook where the player taps, the rope it draws,
// the pull each physics step, and the winch button that arms and releases it.
#include "content/cars.h"
#include "content/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/media/line_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/camera/input_handler_virtual_camera.h"
#include "game/control/camera_active.h"
#include "game/control/hook_setup.h"
#include "game/control/win_btn_zeph.h"
#include "game/control/winch.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"
#include "packages/indicator/off_screen_indicator.h"
#include "packages/vehicle/vehicle_controller.h"
#include "tests/packages/support/flat_ground.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Modes = ModeSelection::GameModes;

// A power of two, so the frame length is exact in binary and short spans divide evenly: 0.25 s is
// 16 frames.
constexpr float kFrame = 1.0f / 64.0f;
constexpr int kTargetLayer = 8;  // the cars' winch masks: the first use's hook target
constexpr float kCarYaw = 30.0f;
const glm::vec3 kNearEye{0.0f, 20.0f, -15.0f};  // camera from the aimed point: 25 m

// keysSet() adds up the values under these keys, and tests expect 7 once the tutorial is over. A
// key added or removed here changes that total, so the literal 7s must change with it.
const char* const kFirstTimeKeys[] = {"MudStuck",   "HookParticle",  "WinchTutStart", "FirstTimeWinchCameraPos",
                                      "TutMudArrow", "TutorialWinch", "WinchObjectStart"};

// Heading of the rotated forward axis: 0 along +z, growing towards +x. Pitch is dropped because
// f.y is not used. atan2 gives -180 to 180, and negative angles are lifted by a full turn, so a
// forward of (-1, 0, 0) gives -90 and comes back as 270.
float yawOf(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

// The game's first car, set down on flat ground, with a hand-wired hub that builds nothing, a
// camera the test aims, and the winch button.
class WinchTest : public ::testing::Test {
protected:
    // Declared before the pointers and constructed before SetUp creates anything. The pointers
    // below own nothing; once a test destroys the car, `car`, `vehicle`, `body` and `winch` must
    // not be used again, while `button`, `camera` and `hub` sit on objects of their own.
    engine::Runtime runtime;
    GameManager* hub = nullptr;
    GameObject* car = nullptr;
    pkg::vehicle::VehicleController* vehicle = nullptr;
    engine::RigidBody* body = nullptr;
    Winch* winch = nullptr;
    engine::Camera* camera = nullptr;
    WinchBtnZeph* button = nullptr;

    // The order matters: the mode that keeps the hub from building is set before the hub component
    // is added and stays until the car has settled; only then does the mode become the open world,
    // which tests keep unless they choose story mode. The winch is left without its set-up, so a
    // test calls init() itself.
    void SetUp() override {
        resetHandOverValues();
        ModeSelection::Modes = static_cast<Modes>(-1);  // the hub builds nothing
        packagetest::flatGround(65, 4.0f);
        hub = &GameObject::create("GameManager").addComponent<GameManager>();
        // Turned by 30 degrees so that the car's axes and the world's differ. A flag squared to
        // the world instead of the car would then miss the expected 120 degrees.
        car = &content::carTemplates()[0].instantiate(glm::vec3(0.0f), glm::angleAxis(glm::radians(kCarYaw), glm::vec3(0, 1, 0)));
        car->transform().find("CameraRig")->gameObject().setActive(false);  // as the build leaves it
        vehicle = car->getComponent<pkg::vehicle::VehicleController>();
        // Throttle and brake are written straight into `vehicle->input` by the tests, so no
        // provider may supply them.
        vehicle->input.takeInputFromProviders = false;
        body = car->getComponent<engine::RigidBody>();
        // The hub builds nothing in this mode, so the references to the car, its controller and
        // its body are filled in by hand.
        hub->_selectedCar = *car;
        hub->vehicle = *vehicle;
        hub->_selectedCarRigidbody = *body;
        GameObject& eye = GameObject::create("MainCamera");
        // The tag is what makes this the main camera: the test that changes it to "Untagged" gets
        // the "no main camera" warning although the camera still exists.
        eye.tag = "MainCamera";
        camera = &eye.addComponent<engine::Camera>();
        GameObject& winchButton = GameObject::create("WinchButton_Intialize");
        winchButton.addComponent<engine::Image>();
        button = &winchButton.addComponent<WinchBtnZeph>();
        winch = car->getComponentInChildren<Winch>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
        // winch.
        ASSERT_NE(winch, nullptr);
        runtime.stepFor(0.25f, kFrame);  // settled on its springs
        ModeSelection::Modes = Modes::OpenWorldMode;
    }
    void TearDown() override { resetHandOverValues(); }

    // Kept out of SetUp so that tests can look at the winch before its set-up or change its fields
    // first. Every call makes a new HookSetup object, so calling it twice runs the set-up twice on
    // the same winch.
    void init() { GameObject::create("HookSetup").addComponent<HookSetup>().winxhStart(); }
    void step() { runtime.step(kFrame); }
    void stepFor(float seconds) { runtime.stepFor(seconds, kFrame); }

    // `size` is the full extent, not half of it: a box 0.2 m high centred at 0.1 m has its top at
    // 0.2 m.
    GameObject& box(const char* name, glm::vec3 centre, glm::vec3 size, int layer) {
        GameObject& go = GameObject::create(name);
        go.transform().setPosition(centre);
        go.addComponent<engine::BoxCollider>().size = size;
        go.setLayer(layer);
        return go;
    }
    // A flat hook target on the ground, its top 0.2 m up.
    glm::vec3 target(glm::vec3 at, int layer = kTargetLayer) {
        box("Target", at + glm::vec3(0, 0.1f, 0), {2.0f, 0.2f, 2.0f}, layer);
        // The centre of the top face, which is the point to aim the tap at. A placed hook is
        // expected 5 cm above it.
        return at + glm::vec3(0, 0.2f, 0);
    }
    // A finger on the pixel where `point` shows, from a camera `eye` away from it.
    void tapAt(glm::vec3 point, glm::vec3 eye = kNearEye) {
        // The camera is moved first because the pixel depends on where it stands and looks. The
        // camera stays there after the tap.
        camera->transform().setPosition(point + eye);
        camera->transform().lookAt(point);
        const glm::vec3 pixel = camera->worldToScreenPoint(point);
        // One step sees the touch begin and a second sees it end, so the next tapAt is a new touch
        // and not a held one. Two frames have therefore passed when this returns, and a hook
        // placed by the tap has already been through them.
        runtime.input().touchBegin(1, glm::vec2(pixel));
        step();
        runtime.input().touchEnd(1);
        step();
    }
    // Calls the button's handler directly, so no touch enters the input system that the winch
    // could take for a throw.
    void press() { button->Btn_Winch(); }
    // Armed with the button and the hook thrown at `point`.
    void throwAt(glm::vec3 point) {
        // The button is a toggle, so this must start from a released winch: on an armed one the
        // press would release it and the tap would do nothing. It also needs init() first, because
        // the button ignores presses before that. The assertion below returns only from this
        // helper, not from the calling test.
        press();
        tapAt(point);
        ASSERT_TRUE(winch->isPlaced);
    }
    glm::vec3 flag() const { return winch->winchFlag->transform().position(); }
    std::vector<glm::vec3> rope() const { return winch->line->positions(); }
};

// --- Set-up ------------------------------------------------------------------------------------

TEST_F(WinchTest, InitTakesTheFlagOutOfTheCarAndWeighsItOnce) {
    // The transform is held by reference and its position copied, so the check after init()
    // compares the same flag before and after it leaves its parent.
    engine::Transform& flagTransform = winch->winchFlag->transform();
    const glm::vec3 before = flagTransform.position();
    init();
    EXPECT_EQ(flagTransform.parent(), nullptr);
    EXPECT_NEAR(glm::distance(flagTransform.position(), before), 0.0f, 1e-4f) << "it stays where it was";
    EXPECT_FALSE(winch->winchFlag->activeSelf());
    EXPECT_FALSE(winch->winchModelNoProlink->activeSelf());
    EXPECT_TRUE(winch->winchModelWithProlink->activeSelf());
    EXPECT_EQ(winch->line->positionCount(), 15);
    EXPECT_FALSE(winch->line->enabled());
    EXPECT_EQ(winch->truckRigidbody, body);
    EXPECT_FLOAT_EQ(winch->truckMass, body->mass) << "a car of one body counts only that";
    const glm::vec3 hookUp = winch->proLinkModel->transform().up();

    init();  // the hub's set-up runs again after a canvas reload: nothing more happens
    EXPECT_NEAR(glm::distance(winch->proLinkModel->transform().up(), hookUp), 0.0f, 1e-5f) << "turned once";
}

TEST_F(WinchTest, InitTurnsTheHookModelsRightAxisUp) {
    // Read before init() because the turn changes it: afterwards the model's up axis must point
    // where its right axis pointed.
    const glm::vec3 right = winch->proLinkModel->transform().right();
    init();
    EXPECT_NEAR(glm::distance(winch->proLinkModel->transform().up(), right), 0.0f, 1e-5f);
}

// First the winch exists but is not set up, then it is gone altogether. In both states a press
// must leave the button's count at 0, or the button would show an armed winch that never started.
TEST_F(WinchTest, WithoutAWinchOrBeforeInitNothingActs) {
    press();
    EXPECT_EQ(button->count, 0) << "the button waits for the winch's set-up";
    EXPECT_FALSE(winch->isActive);
    winch->StartWinch();
    EXPECT_FALSE(winch->isActive);

    // The button lives on an object of its own and outlasts the car, so it can still be pressed
    // below. The step lets the destruction take effect before the instance is looked up.
    GameObject::destroy(car);
    step();
    EXPECT_FALSE(Winch::Instance());
    init();
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "no winch in the scene"), 1u);
    press();
    GameObject::create("CameraActive").addComponent<CameraActive>().OnClickEnter();
    EXPECT_EQ(button->count, 0);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Info, "Winch"), 0u);
}

TEST_F(WinchTest, TheInstanceIsFoundInTheSceneAndTheFlagGoesWithTheWinch) {
    // Clears the stored reference, so Instance() has to find the winch in the scene again.
    Winch::instance.reset();
    EXPECT_EQ(Winch::Instance().get(), winch);
    init();
    // A Ref turns false when its object is destroyed, which a plain pointer could not show. Since
    // init() the flag has no parent, so destroying the car's hierarchy does not reach it; it has
    // to go with the winch.
    const engine::Ref<GameObject> flagObject = winch->winchFlag;
    GameObject::destroy(car);
    step();
    EXPECT_FALSE(flagObject) << "the flag, outside the car since Init, is destroyed with the winch";
}

TEST_F(WinchTest, TooFewRopePointsAreRaisedToThree) {
    // Set before init(), where the count is checked. Three points are the least that hold the
    // rope's shape: the hook end, the point that bends at an obstacle and the winch end.
    winch->lineSegments = 2;
    init();
    EXPECT_EQ(winch->lineSegments, 3);
    EXPECT_EQ(winch->line->positionCount(), 3);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "rope points"), 1u);
}

// --- Placing the hook --------------------------------------------------------------------------

struct PlaceRow {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters and digits.
    const char* name;
    int winchUsed;     // "WinchObjectStart"
    int layer;         // of the tapped object
    glm::vec3 eye;     // camera from the tapped point
    // Also the expected state of the flag, the rope line and the model without the hook, which all
    // switch together with the placing.
    bool placed;
};

class WinchPlaceTest : public WinchTest, public ::testing::WithParamInterface<PlaceRow> {};

TEST_P(WinchPlaceTest, TheTapPlacesTheHookWhereTheMaskAndLayerAllow) {
    const PlaceRow& row = GetParam();
    Prefs::setInt("WinchObjectStart", row.winchUsed);
    init();
    const glm::vec3 top = target({6.0f, 0.0f, 20.0f}, row.layer);
    // Armed on the winch itself, so the button's count and its tutorial steps play no part in
    // these rows.
    winch->StartWinch();
    tapAt(top, row.eye);

    EXPECT_EQ(winch->isPlaced, row.placed);
    EXPECT_EQ(winch->winchFlag->activeSelf(), row.placed);
    EXPECT_EQ(winch->line->enabled(), row.placed);
    EXPECT_EQ(winch->winchModelNoProlink->activeSelf(), row.placed) << "the hook is out";
    EXPECT_TRUE(winch->isActive);
    // A refused tap leaves no hook position to measure; the checks below hold only for a placed
    // one.
    if (!row.placed) return;
    EXPECT_NEAR(glm::distance(flag(), top + glm::vec3(0, 0.05f, 0)), 0.0f, 1e-3f) << "5 cm above the hit";
    EXPECT_NEAR(yawOf(winch->winchFlag->transform().rotation()), kCarYaw + 90.0f, 0.5f) << "square to the car";
    // The rope's length starts as the straight distance from winch to flag, so a fresh throw is
    // neither slack nor stretched.
    EXPECT_NEAR(winch->previousDistance, glm::distance(winch->transform().position(), flag()), 1e-3f);
}

const glm::vec3 kFarEye{0.0f, 60.0f, -85.0f};  // 104 m: beyond the winch's 100 m reach

INSTANTIATE_TEST_SUITE_P(
    Rows, WinchPlaceTest,
    ::testing::Values(
        // Before the first use only the tutorial target takes the hook.
        PlaceRow{"TutorialTargetFirstTime", 0, kTargetLayer, kNearEye, true},
        PlaceRow{"SceneryFirstTime", 0, 0, kNearEye, false},
        // Once used, the scenery takes it too.
        PlaceRow{"SceneryLater", 1, 0, kNearEye, true},
        PlaceRow{"TutorialTargetLater", 1, kTargetLayer, kNearEye, true},
        // Layer 17 stops the ray and refuses the hook.
        PlaceRow{"NoHookLayerLater", 1, Winch::kNoHookLayer, kNearEye, false},
        PlaceRow{"NoHookLayerFirstTime", 0, Winch::kNoHookLayer, kNearEye, false},
        // The ray reaches 100 m from the camera.
        PlaceRow{"BeyondReach", 1, 0, kFarEye, false}),
    [](const ::testing::TestParamInfo<PlaceRow>& info) { return std::string(info.param.name); });

// Follows one winch through its states: unarmed, armed under a held finger, placed, and released.
// The parts build on each other, so their order cannot be changed freely.
TEST_F(WinchTest, OnlyAnArmedWinchTakesATapAndOnlyOnTheFrameItBegins) {
    init();
    const glm::vec3 first = target({0.0f, 0.0f, 20.0f});
    const glm::vec3 second = target({-8.0f, 0.0f, 24.0f});
    tapAt(first);
    EXPECT_FALSE(winch->isPlaced) << "not armed";

    // A finger already down when the winch is armed is no tap.
    camera->transform().setPosition(first + kNearEye);
    camera->transform().lookAt(first);
    runtime.input().touchBegin(1, glm::vec2(camera->worldToScreenPoint(first)));
    // This frame uses up the start of the touch while the winch is still unarmed; from here on the
    // finger is only held.
    step();
    winch->StartWinch();
    stepFor(0.2f);
    EXPECT_FALSE(winch->isPlaced) << "a held touch";
    // The finger must be lifted before the next tapAt, which uses the same touch id and needs a
    // new beginning. The winch is still armed from above, so that tap can place the hook.
    runtime.input().touchEnd(1);
    step();

    tapAt(first);
    ASSERT_TRUE(winch->isPlaced);
    const glm::vec3 placed = flag();
    tapAt(second);
    EXPECT_NEAR(glm::distance(flag(), placed), 0.0f, 1e-4f) << "a placed hook ignores taps";

    winch->EndWinch();
    EXPECT_FALSE(winch->isPlaced);
    EXPECT_FALSE(winch->isActive);
    EXPECT_FALSE(winch->winchFlag->activeSelf());
    EXPECT_FALSE(winch->line->enabled());
    EXPECT_TRUE(winch->winchModelWithProlink->activeSelf());
    tapAt(second);
    EXPECT_FALSE(winch->isPlaced) << "released, it waits to be armed again";
}

TEST_F(WinchTest, AMouseClickPlacesTheHookToo) {
    init();
    const glm::vec3 top = target({0.0f, 0.0f, 20.0f});
    winch->StartWinch();
    camera->transform().setPosition(top + kNearEye);
    camera->transform().lookAt(top);
    runtime.input().simulateMouseWithTouches = false;
    // The pointer is moved and a frame run before the button goes down, so the press happens with
    // the mouse already on the target. The press alone places the hook; no release follows.
    runtime.input().mouseMove(glm::vec2(camera->worldToScreenPoint(top)));
    step();
    runtime.input().mouseDown(0);
    step();
    EXPECT_TRUE(winch->isPlaced);
}

TEST_F(WinchTest, APressOnTheInterfaceIsTheInterfacesAndOnALookAreaTheWorlds) {
    init();
    const glm::vec3 top = target({0.0f, 0.0f, 20.0f});
    enum class Under { Nothing, Button, Panel, LookArea, ButtonOverLookArea };
    // The panel and the look area both cover the screen with kFill. What sets the look area apart
    // is its InputHandlerVirtualCamera, and that is what lets the press through to the world.
    const struct {
        const char* what;
        Under under;  // at the screen's centre, where the target shows
        bool mouse;   // a real mouse's click, not a finger
        bool places;
    } rows[] = {
        {"bare screen", Under::Nothing, false, true},
        {"a button (the race pedal, say)", Under::Button, false, false},
        {"a panel without a handler (the pause panel's backdrop)", Under::Panel, false, false},
        {"the car's look area: the view of the world", Under::LookArea, false, true},
        {"a button lying over the look area", Under::ButtonOverLookArea, false, false},
        {"a real mouse on a button", Under::Button, true, false},
        {"a real mouse on the look area", Under::LookArea, true, true},
    };
    // The rows share one runtime and one target, so each has to undo its own changes at the end.
    // The two mouse rows stand last because they switch simulateMouseWithTouches off and nothing
    // turns it on again; a finger row after them would run under another setting.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Canvas& canvas = content::ui::canvas("Controls");
        const content::ui::Box centre{{0.5f, 0.5f}, {0, 0}, {300, 300}};
        if (row.under == Under::LookArea || row.under == Under::ButtonOverLookArea) {
            content::ui::image("LookArea", canvas.transform(), content::ui::kFill, "", true)
                .gameObject().addComponent<InputHandlerVirtualCamera>();
        }
        // Made after the look area, so in the row that has both the button lies on top and takes
        // the press.
        if (row.under == Under::Button || row.under == Under::ButtonOverLookArea) {
            content::ui::button("Race", canvas.transform(), centre, "RACE");
        }
        if (row.under == Under::Panel) content::ui::panel("Backdrop", canvas.transform(), content::ui::kFill);
        winch->StartWinch();
        camera->transform().setPosition(top + kNearEye);
        camera->transform().lookAt(top);
        if (row.mouse) {
            runtime.input().simulateMouseWithTouches = false;
            runtime.input().mouseMove(glm::vec2(camera->worldToScreenPoint(top)));
            step();
            runtime.input().mouseDown(0);
            step();
            // Released here, unlike in the single click test, because another row may follow and
            // needs a fresh press.
            runtime.input().mouseUp(0);
            step();
        } else {
            tapAt(top);
        }
        EXPECT_EQ(winch->isPlaced, row.places);
        EXPECT_EQ(winch->isActive, true) << "a refused press leaves the winch armed";
        // Takes back a placed hook and disarms, so the next row starts with nothing thrown. The
        // step after the canvas is destroyed clears it away before the next row builds its own.
        winch->EndWinch();
        GameObject::destroy(&canvas.gameObject());
        step();
    }
}

TEST_F(WinchTest, WithoutAMainCameraTheTapPlacesNothing) {
    init();
    const glm::vec3 top = target({0.0f, 0.0f, 20.0f});
    winch->StartWinch();
    // tapAt still uses this camera to work out the pixel; only its standing as the main camera is
    // gone.
    camera->gameObject().tag = "Untagged";
    tapAt(top);
    EXPECT_FALSE(winch->isPlaced);
    // The tap runs two frames but only one warning is expected: it belongs to the beginning of the
    // touch, not to each frame the winch is armed.
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "no main camera"), 1u);
}

// --- The rope ----------------------------------------------------------------------------------

TEST_F(WinchTest, WithoutAnObstaclePointIIsIFifteenthsOfTheWayFromHookToWinch) {
    init();
    throwAt(target({4.0f, 0.0f, 25.0f}));
    const std::vector<glm::vec3> points = rope();
    ASSERT_EQ(points.size(), 15u);
    const glm::vec3 hook = flag(), w = winch->transform().position();
    EXPECT_NEAR(glm::distance(points[0], hook), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(points[14], w), 0.0f, 1e-4f);
    // The spacing is a fifteenth, although 15 points have only 14 gaps. Point 13 therefore lies
    // 13/15 of the way along and the last point is set on the winch itself, which makes the last
    // gap 2/15, twice as long as the others.
    for (int i = 1; i <= 13; ++i) {
        EXPECT_NEAR(glm::distance(points[i], hook + (w - hook) * (i / 15.0f)), 0.0f, 1e-3f) << "point " << i;
    }
    // Not a unit vector: it keeps the length of that last gap, 2/15 of the rope, so about 3.3 m on
    // a rope of 25 m.
    EXPECT_NEAR(glm::distance(winch->winchForceDirection, points[13] - w), 0.0f, 1e-4f) << "towards the point before the winch";
    const glm::vec3 hookForward = winch->proLinkModel->transform().forward();
    EXPECT_NEAR(glm::dot(hookForward, glm::normalize(hook - points[1])), 1.0f, 1e-3f) << "the hook model points away from the rope";
}

TEST_F(WinchTest, AnObstacleBendsTheRopeTenCentimetresAboveWhereItIsHit) {
    init();
    const glm::vec3 top = target({0.0f, 0.0f, 30.0f});
    // Worked out before the throw, from the 5 cm the flag stands above the hit, because the
    // expected bend depends on it.
    const glm::vec3 hookAt = top + glm::vec3(0, 0.05f, 0);
    const glm::vec3 w = winch->transform().position();
    // A wall across the rope's line, its face towards the hook at z = 20.
    const float face = 20.0f;
    // Spans z from 19 to 20 and is 4 m high. The tap's ray still clears it: it falls from 20.2 m
    // at z = 15 to 0.2 m at z = 30, so it is about 13.5 m up at z = 20. Only the rope near the
    // ground meets the wall.
    box("Wall", {0.0f, 2.0f, face - 0.5f}, {30.0f, 4.0f, 1.0f}, 0);
    throwAt(top);
    const std::vector<glm::vec3> points = rope();
    // The share of the way from hook to winch at which the rope crosses the wall's face. With the
    // winch at z = 2, say, it is (20 - 30) / (2 - 30), about 0.36.
    const float s = (face - hookAt.z) / (w.z - hookAt.z);
    const glm::vec3 bend = hookAt + (w - hookAt) * s + glm::vec3(0, 0.1f, 0);
    EXPECT_NEAR(glm::distance(points[1], bend), 0.0f, 2e-3f);
    // Behind the bend the fifteenths are counted from the bend and no longer from the hook. Point
    // 1 is the bend itself, so the first gap after it is 2/15 of the remaining way.
    for (int i = 2; i <= 13; ++i) {
        EXPECT_NEAR(glm::distance(points[i], bend + (w - bend) * (i / 15.0f)), 0.0f, 2e-3f) << "point " << i;
    }
}

// --- The pull ----------------------------------------------------------------------------------

struct PullRow {
    const char* name;
    float throttle;
    // Above 0 is a forward gear, 0 neutral and below 0 reverse. It matters only with the throttle
    // on; the idle rows use all three and follow one rule.
    int gear;
    glm::vec3 velocity;  // m/s; the rope pulls along +z
    float distance;      // winch to hook, m
    float share;         // of the step's full pull
    float ropeLength;    // held after the step
};

class WinchPullTest : public WinchTest, public ::testing::WithParamInterface<PullRow> {};

TEST_P(WinchPullTest, ThrottleGearSpeedDirectionAndDistanceDecideThePull) {
    const PullRow& row = GetParam();
    // The rope pulls along +z, so a positive kAlong speed moves with the pull and a negative one
    // against it. These two fields and the arguments are set by hand, so the rows need neither
    // init() nor a thrown hook.
    winch->winchForceDirection = {0.0f, 0.0f, 8.0f};
    winch->previousDistance = 20.0f;
    // Beyond the 100 m limit the rope is already fully paid out, so those rows start from 100 m
    // and not from 20.
    if (row.distance > 100.0f) winch->previousDistance = 100.0f;
    const Winch::PullStep step = winch->pullStep(row.throttle, row.gear, row.velocity, row.distance);
    EXPECT_FLOAT_EQ(step.share, row.share);
    EXPECT_FLOAT_EQ(step.ropeLength, row.ropeLength);
}

constexpr glm::vec3 kAlong(float speed) { return {0.0f, 0.0f, speed}; }
// Square to the rope: the speed counts in full towards the limit, but none of it is against the
// pull.
constexpr glm::vec3 kSideways(float speed) { return {speed, 0.0f, 0.0f}; }

// Idle, the share is twice the metres beyond the rope, at most 1: 20.25 m on a 20 m rope gives
// 0.5, and 21 m gives 1. In reverse past 100 m that is doubled: 100.25 m gives 1 and 101 m gives
// 2. In a forward gear the share is the distance itself within the last metre, so 0.6 at 0.6 m.
// Winding in only ever shortens the rope: at 22 m it stays 20. The speeds sit just either side of
// the limits: 3.1 and 3.2 with throttle, 2.2 and 2.3 without.
INSTANTIATE_TEST_SUITE_P(
    Rows, WinchPullTest,
    ::testing::Values(
        // Throttle in a forward gear: full pull below sqrt(10) m/s, winding the rope in.
        PullRow{"ForwardSlow", 1.0f, 1, kAlong(3.1f), 20.0f, 1.0f, 20.0f},
        PullRow{"ForwardWindsIn", 0.5f, 2, kAlong(1.0f), 18.0f, 1.0f, 18.0f},
        PullRow{"ForwardWithinTheLastMetre", 1.0f, 1, kAlong(1.0f), 0.6f, 0.6f, 0.6f},
        PullRow{"ForwardFastWithTheRope", 1.0f, 1, kAlong(3.2f), 18.0f, 0.0f, 20.0f},
        PullRow{"ForwardFastSideways", 1.0f, 1, kSideways(3.2f), 18.0f, 0.0f, 20.0f},
        PullRow{"ForwardFastAgainstTheRope", 1.0f, 1, kAlong(-6.0f), 22.0f, 1.0f, 20.0f},
        PullRow{"ThrottleAtTheThresholdIsOff", 0.1f, 1, kAlong(1.0f), 18.0f, 0.0f, 20.0f},
        // Throttle in neutral or reverse: the rope pays out up to 100 m, then twice the pull.
        PullRow{"NeutralPaysOut", 1.0f, 0, kAlong(-2.0f), 60.0f, 0.0f, 60.0f},
        PullRow{"ReversePaysOutTo100m", 1.0f, -1, kAlong(-2.0f), 100.0f, 0.0f, 100.0f},
        PullRow{"ReverseBeyondReachALittle", 1.0f, -1, kAlong(-2.0f), 100.25f, 1.0f, 100.0f},
        PullRow{"ReverseBeyondReach", 1.0f, -1, kAlong(-2.0f), 101.0f, 2.0f, 100.0f},
        // No throttle: held at the rope length, pulled back beyond it while slow or moving away.
        PullRow{"IdleWithinTheRope", 0.0f, 1, kAlong(0.0f), 20.0f, 0.0f, 20.0f},
        PullRow{"IdleAQuarterMetreOut", 0.0f, 1, kAlong(0.0f), 20.25f, 0.5f, 20.0f},
        PullRow{"IdleHalfAMetreOut", 0.0f, 0, kAlong(2.2f), 20.5f, 1.0f, 20.0f},
        PullRow{"IdleFastWithTheRope", 0.0f, 1, kAlong(2.3f), 21.0f, 0.0f, 20.0f},
        PullRow{"IdleFastAgainstTheRope", 0.0f, -1, kAlong(-2.3f), 21.0f, 1.0f, 20.0f}),
    [](const ::testing::TestParamInfo<PullRow>& info) { return std::string(info.param.name); });

TEST_F(WinchTest, APowerlessCarIsWinchedToTheHookAndLetGoWithinFiveMetres) {
    init();
    vehicle->engine.maxPower = 0.0f;  // as weak as the mud step leaves it: only the winch moves it
    // The throttle is held down although the engine has no power, because the winch winds in only
    // with throttle in a forward gear.
    vehicle->input.throttle = 1.0f;
    const glm::vec3 start = car->transform().position();
    const glm::vec3 ahead = car->transform().forward();
    const glm::vec3 top = target(start + ahead * 30.0f);
    // A second without the hook first, so that the movement later can come only from the winch.
    stepFor(1.0f);
    EXPECT_LT(glm::distance(car->transform().position(), start), 0.1f) << "no engine, no winch: it stands";

    throwAt(top);
    float fastest = 0.0f, distanceWhenLetGo = 0.0f;
    // At most 20 s, or 1280 frames, so a winch that never lets go ends in the assertion below and
    // not in an endless loop. The distance is taken after each step, so the last value belongs to
    // the frame that let go.
    for (int frame = 0; frame < 64 * 20 && winch->isPlaced; ++frame) {
        step();
        fastest = std::max(fastest, vehicle->speed());
        distanceWhenLetGo = glm::distance(car->transform().position(), flag());
    }
    ASSERT_FALSE(winch->isPlaced) << "the car reached the hook";
    EXPECT_LT(distanceWhenLetGo, 5.0f);
    // At 3.6 m/s the car covers about 0.06 m in a frame, so letting go on the first frame inside 5
    // m leaves it well above 4.8.
    EXPECT_GT(distanceWhenLetGo, 4.8f) << "let go as soon as it came within 5 m";
    EXPECT_LT(fastest, 3.6f) << "the pull eases off above about 3.16 m/s";
    EXPECT_EQ(button->count, 0);

    // Let go, nothing pulls it on: braked at once, it stops short of the hook.
    vehicle->input.throttle = 0.0f;
    vehicle->input.brake = 1.0f;
    stepFor(1.5f);
    EXPECT_LT(vehicle->speed(), 0.05f);
    EXPECT_GT(glm::distance(car->transform().position(), flag()), 3.5f);
}

TEST_F(WinchTest, OffTheThrottleACarBeyondItsRopeIsPulledBackThroughItsParkingBrake) {
    init();
    const glm::vec3 start = car->transform().position();
    throwAt(target(start + car->transform().forward() * 20.0f));
    EXPECT_FALSE(vehicle->parkingBrake) << "the rope moves the car while the hook is out";
    // Shortens the rope without moving the car. 2 m beyond its length is past the half metre at
    // which the idle pull reaches its full share.
    winch->previousDistance -= 2.0f;  // the car stands 2 m beyond the rope's length
    stepFor(1.5f);
    EXPECT_GT(glm::distance(car->transform().position(), start), 0.3f) << "pulled in, not held by its brake";
    // Ending the winch puts the parking brake back on, which the throw had taken off.
    winch->EndWinch();
    EXPECT_TRUE(vehicle->parkingBrake);
}

// --- The winch button ----------------------------------------------------------------------------

// The hub's heads-up and story references the button reaches.
class WinchButtonTest : public WinchTest {
protected:
    engine::Ref<GameObject> object(const char* name, bool active) {
        GameObject& go = GameObject::create(name);
        go.setActive(active);
        return engine::Ref<GameObject>(go);
    }
    // The base runs first because it makes the hub these references hang on, and init() runs last,
    // with all of them in place. Objects start in the state opposite to the one a first press or a
    // release should leave, so the checks see a real change and not a starting value.
    void SetUp() override {
        WinchTest::SetUp();
        hub->HookAttachParticle = object("HookAttachParticle", false);
        hub->WinchPlaceText = object("WinchPlaceText", true);
        hub->WinchGlow = object("WinchGlow", true);
        hub->RaceGasGlow = {object("RaceGlow", false), object("PullGlow", false)};
        hub->RaceTutForWinch = object("RaceTutForWinch", false);
        hub->WinchBtn_Throw = object("WinchBtn_Throw", true);
        hub->WinchBtn_Throw->addComponent<engine::Image>();
        hub->Indicator = object("Indicator", false);
        hub->Indicator->addComponent<pkg::indicator::OffScreenIndicator>();
        hub->RaceBtnJeep = object("RaceBtnJeep", false);
        hub->BreakBtnJeep = object("BreakBtnJeep", false);
        hub->vehcileCamera = object("vehcileCamera", false);
        // Differs from the 95 stored in the preferences, so the release test can tell which of the
        // two values the engine got back.
        hub->Power = 110.0f;
        init();
    }
    // The tint of the button that carries WinchBtnZeph. The image on the hub's WinchBtn_Throw is
    // another one, read by throwImage().
    glm::vec4 colour() const { return button->getComponent<engine::Image>()->color; }
    bool throwImage() const { return hub->WinchBtn_Throw->getComponent<engine::Image>()->enabled(); }
    // Adds values, not keys, so it counts correctly as long as a key holds 0 or 1: 0 means the
    // tutorial has left no mark, 7 that all the keys are set.
    int keysSet() const {
        int set = 0;
        for (const char* key : kFirstTimeKeys) set += Prefs::getInt(key, 0);
        return set;
    }
};

TEST_F(WinchButtonTest, TheFirstStoryPressArmsRedHoldsTheCarAndTheReleaseEndsTheMudTutorial) {
    ModeSelection::Modes = Modes::StoryMode;
    Prefs::setFloat("Jeep(Clone)powerValue", 95.0f);
    // Three different powers are in play: 10 on the engine, 95 stored and 110 on the hub. Reading
    // 95 after the release proves that the stored one was used.
    vehicle->engine.maxPower = 10.0f;  // the mud step's weak engine

    press();
    EXPECT_EQ(colour(), glm::vec4(1.0f, 0.0f, 0.0f, WinchBtnZeph::alpha));
    EXPECT_TRUE(button->WinchTick);
    EXPECT_EQ(button->count, 1);
    EXPECT_TRUE(winch->isActive);
    EXPECT_TRUE(hub->HookAttachParticle->activeSelf());
    EXPECT_FALSE(hub->WinchPlaceText->activeSelf());
    EXPECT_FALSE(hub->WinchGlow->activeSelf());
    EXPECT_TRUE(hub->RaceGasGlow[0]->activeSelf());
    EXPECT_EQ(body->constraints, 10) << "held in place while the hook is thrown";
    EXPECT_FALSE(throwImage());
    // Arming alone marks nothing as done; the keys are written on the release.
    EXPECT_EQ(keysSet(), 0);

    // Released before the hook was thrown: the tutorial ends as if the car had been winched out.
    press();
    EXPECT_EQ(colour(), glm::vec4(1.0f, 1.0f, 1.0f, WinchBtnZeph::alpha));
    EXPECT_FALSE(button->WinchTick);
    EXPECT_EQ(button->count, 0);
    EXPECT_FALSE(winch->isActive);
    EXPECT_TRUE(hub->Indicator->activeSelf());
    EXPECT_TRUE(hub->RaceBtnJeep->activeSelf());
    EXPECT_TRUE(hub->BreakBtnJeep->activeSelf());
    EXPECT_FALSE(hub->RaceGasGlow[0]->activeSelf());
    EXPECT_TRUE(hub->vehcileCamera->activeSelf());
    EXPECT_TRUE(throwImage());
    EXPECT_FLOAT_EQ(vehicle->engine.maxPower, 95.0f) << "the stored power is back";
    EXPECT_EQ(keysSet(), 7);
}

TEST_F(WinchButtonTest, LaterPressesOnlyArmAndRelease) {
    ModeSelection::Modes = Modes::StoryMode;
    for (const char* key : kFirstTimeKeys) Prefs::setInt(key, 1);
    // Cleared first, so a press that still held the car as in the lesson would show up here.
    body->constraints = 0;
    press();
    EXPECT_TRUE(winch->isActive);
    EXPECT_FALSE(hub->HookAttachParticle->activeSelf());
    EXPECT_EQ(body->constraints, 0);
    EXPECT_TRUE(throwImage());
    press();
    EXPECT_FALSE(winch->isActive);
    EXPECT_FALSE(hub->Indicator->activeSelf()) << "no winch-out steps once out of the mud";
}

TEST_F(WinchButtonTest, CameraActiveFollowsTheButtonsStateAndSaysSo) {
    GameObject& go = GameObject::create("CameraActive");
    auto& handler = go.addComponent<CameraActive>();
    press();
    // Puts the winch out of step with the button on purpose. The button's count is 1, so the
    // handler has to start the winch again and not simply flip whatever state it finds.
    winch->isActive = false;
    handler.OnClickEnter();
    EXPECT_TRUE(winch->isActive);
    // The press above started the winch too, yet the count is 1: the line comes from CameraActive,
    // not from the button or the winch.
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Info, "Winch StartWinch"), 1u);
    press();
    winch->isActive = true;
    handler.OnClickEnter();
    EXPECT_FALSE(winch->isActive);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Info, "Winch EndWinch"), 1u);
}

struct ReachRow {
    const char* name;
    float distance;  // car origin to the flag, m
    bool ends;
};

class WinchReachTest : public WinchButtonTest, public ::testing::WithParamInterface<ReachRow> {};

TEST_P(WinchReachTest, TheWinchEndsOnlyCloserThanFiveMetres) {
    const ReachRow& row = GetParam();
    // Keeps the distance exactly as set below. Any movement in the step could carry 5.0 m under
    // the limit and blur the two rows.
    body->constraints = engine::RigidbodyConstraints::FreezeAll;  // the pull moves nothing
    throwAt(target(car->transform().position() + glm::vec3(0, 0, 20)));
    // The hook is thrown properly at 20 m and the flag then moved by hand, so the step starts from
    // a placed winch at a distance chosen to the centimetre.
    winch->winchFlag->transform().setPosition(car->transform().position() + glm::vec3(0.0f, 0.0f, row.distance));
    step();
    EXPECT_EQ(winch->isPlaced, !row.ends);
    EXPECT_EQ(button->count, row.ends ? 0 : 1);
    EXPECT_EQ(keysSet(), row.ends ? 7 : 0);
    // The mode is still the open world from SetUp, so these steps do not need story mode.
    EXPECT_EQ(hub->Indicator->activeSelf(), row.ends) << "the winch-out steps during the mud lesson";
}

// The limit is strict: 4.99 m ends the winch, exactly 5 m does not.
INSTANTIATE_TEST_SUITE_P(Rows, WinchReachTest,
                         ::testing::Values(ReachRow{"JustInside", 4.99f, true}, ReachRow{"AtFiveMetres", 5.0f, false}),
                         [](const ::testing::TestParamInfo<ReachRow>& info) { return std::string(info.param.name); });

struct PostRow {
    const char* name;
    int mudStuck;   // 0: the mud lesson runs
    int driveType;  // the drive mode chosen before
    bool winchOut;  // the controls and the guidance come back at the post
};

class WinchPostTest : public WinchButtonTest, public ::testing::WithParamInterface<PostRow> {};

TEST_P(WinchPostTest, ReachingTheHookEndsTheMudLessonWhateverTheDriveMode) {
    const PostRow& row = GetParam();
    ModeSelection::Modes = Modes::StoryMode;
    Prefs::setInt("MudStuck", row.mudStuck);
    Prefs::setInt("DriveType", row.driveType);
    body->constraints = engine::RigidbodyConstraints::FreezeAll;  // the pull moves nothing
    throwAt(target(car->transform().position() + glm::vec3(0, 0, 20)));
    // 4 m is inside the 5 m limit, so the next step ends the winch.
    winch->winchFlag->transform().setPosition(car->transform().position() + glm::vec3(0.0f, 0.0f, 4.0f));
    step();
    ASSERT_FALSE(winch->isPlaced);
    EXPECT_EQ(hub->Indicator->activeSelf(), row.winchOut);
    EXPECT_EQ(hub->BreakBtnJeep->activeSelf(), row.winchOut);
    EXPECT_EQ(hub->vehcileCamera->activeSelf(), row.winchOut);
    // The fallback of -1 matches no row, so a key that had been deleted would fail here as well as
    // a changed one.
    EXPECT_EQ(Prefs::getInt("DriveType", -1), row.driveType) << "the winch leaves the drive mode alone";
}

// The first three rows differ only in the drive mode and expect the same; the last repeats drive
// mode 2 with the lesson over and expects the opposite. Together they show that "MudStuck"
// decides, not "DriveType".
INSTANTIATE_TEST_SUITE_P(Rows, WinchPostTest,
                         ::testing::Values(PostRow{"LessonNoDriveMode", 0, 0, true},
                                           // A 4X4 tap in the open world before mission 1.
                                           PostRow{"LessonAfterAFourWheelTap", 0, 1, true},
                                           PostRow{"LessonAfterARacePress", 0, 2, true},
                                           // Out of the mud once: a later winch use only ends.
                                           PostRow{"AfterTheLesson", 1, 2, false}),
                         [](const ::testing::TestParamInfo<PostRow>& info) { return std::string(info.param.name); });

}  // namespace
