// The look-input gate: a camera's look axes pass only while a finger is on the registered look
// panel, never over a button or the joystick; and the free-look variant that zeroes its axes
// over any UI.
#include "content/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "game/camera/custom_input_provider.h"
#include "game/camera/free_look_ui_handling.h"
#include "game/camera/input_handler_virtual_camera.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"
#include "packages/vcam/free_look_camera.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;
namespace ui = content::ui;

// Builds a hub, a look panel with a button and a joystick over it, and a provider on an object of
// its own. The provider is given no reference to the panel; it finds the gate through the hub. The
// raw pointers don't own anything: the objects belong to the runtime.
class CameraInputGateTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    GameManager* hub = nullptr;
    engine::Canvas* canvas = nullptr;
    InputHandlerVirtualCamera* panel = nullptr;
    engine::RectTransform* panelRect = nullptr;
    engine::RectTransform* button = nullptr;
    engine::RectTransform* joystick = nullptr;
    CustomInputProvider* provider = nullptr;

    void SetUp() override {
        // These values are static and outlive a single test, so they are reset both here and in
        // TearDown. The mode must be set before the hub is created, since it decides what the hub
        // builds.
        resetHandOverValues();
        ModeSelection::Modes = static_cast<ModeSelection::GameModes>(-1);  // a hub that builds nothing
        hub = &GameObject::create("GameManager").addComponent<GameManager>();
        // The look panel lies under the controls, as on the heads-up canvas.
        canvas = &ui::canvas("HeadsUp");
        // At 1400 x 900 around the screen's centre, the panel covers x 260 to 1660 and y 90 to
        // 990. The button and joystick, 400 px to either side, lie wholly within it, so a finger
        // on them is also above the panel.
        panelRect = ui::image("LookPanel", canvas->transform(), {{0.5f, 0.5f}, {0, 0}, {1400, 900}}, "", true)
                         .getComponent<engine::RectTransform>();
        panel = &panelRect->gameObject().addComponent<InputHandlerVirtualCamera>();
        button = ui::button("Jump", canvas->transform(), {{0.5f, 0.5f}, {400, 0}, {200, 200}}, "JUMP")
                      .gameObject().getComponent<engine::RectTransform>();
        joystick = ui::image("Joystick", canvas->transform(), {{0.5f, 0.5f}, {-400, 0}, {240, 240}}, "", true)
                        .getComponent<engine::RectTransform>();
        provider = &GameObject::create("LookCamera").addComponent<CustomInputProvider>();
    }
    void TearDown() override { resetHandOverValues(); }

    void step() { runtime.step(1.0f / 60.0f); }
    // A finger goes down at `at` and moves 30 px right, then stays down.
    void fingerMovesAt(glm::vec2 at, int fingerId = 0) {
        // The press and the move need separate steps: the movement then belongs to the last frame
        // run, and the look axis read straight after this call is not zero.
        runtime.input().touchBegin(fingerId, at);
        step();
        runtime.input().touchMove(fingerId, at + glm::vec2(30.0f, 0.0f));
        step();
    }
    void lift(int fingerId = 0) {
        runtime.input().touchEnd(fingerId);
        step();
        step();
    }
    static glm::vec2 centre(const engine::RectTransform* rect) { return engine::UiDriver::centreOf(*rect); }
};

TEST_F(CameraInputGateTest, ThePanelRegistersItselfEachTimeItIsSwitchedOn) {
    EXPECT_EQ(hub->CameraInputBlocker.get(), panel);
    // The slot is emptied by hand so that the checks below can tell a new registration from the
    // one made in SetUp.
    hub->CameraInputBlocker = {};
    panel->gameObject().setActive(false);
    EXPECT_FALSE(hub->CameraInputBlocker);  // switching off clears nothing and registers nothing
    panel->gameObject().setActive(true);
    EXPECT_EQ(hub->CameraInputBlocker.get(), panel);
}

TEST_F(CameraInputGateTest, LookInputPassesOnlyWithTheFingerOnTheLookPanel) {
    const struct {
        const char* what;
        const engine::RectTransform* under;  // null: no finger
        bool passes;
    } rows[] = {
        {"finger on the look panel, beside the controls", panelRect, true},
        {"finger on a button over the panel", button, false},
        {"finger on the joystick over the panel", joystick, false},
        {"no finger", nullptr, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.under) {
            // 300 px above the centre is still inside the panel, whose half height is 450, and
            // clear of the controls, which reach at most 120 px from the middle line.
            const glm::vec2 at = row.under == panelRect ? centre(panelRect) + glm::vec2(0.0f, 300.0f) : centre(row.under);
            fingerMovesAt(at);
            ASSERT_NE(Input::getAxis("Mouse X"), 0.0f);  // the camera system does see the movement
        } else {
            step();
        }
        EXPECT_EQ(panel->IsPointerOverPanel(), row.passes);
        // The base provider's own reading: "Mouse X" and "Mouse Y".
        EXPECT_FLOAT_EQ(provider->GetAxisValue(0), row.passes ? Input::getAxis("Mouse X") : 0.0f);
        EXPECT_FLOAT_EQ(provider->GetAxisValue(1), row.passes ? Input::getAxis("Mouse Y") : 0.0f);
        if (row.passes) {
            // The comparison above would also hold if both sides were zero, so a passing row must
            // show real movement as well.
            EXPECT_NE(provider->GetAxisValue(0), 0.0f);
        }
        if (row.under) lift();
        // Lifting the finger closes the gate at once.
        EXPECT_FALSE(panel->IsPointerOverPanel());
    }
}

TEST_F(CameraInputGateTest, APanelSwitchedOffUnderTheFingerForgetsIt) {
    fingerMovesAt(centre(panelRect) + glm::vec2(0.0f, 300.0f));
    ASSERT_TRUE(panel->IsPointerOverPanel());
    // The panel has to drop its state itself while being switched off. If it kept it, it would
    // come back still believing that a finger is on it, and the drag on the button below would
    // turn the camera.
    panel->gameObject().setActive(false);  // e.g. the canvas part hidden while the finger is down
    EXPECT_FALSE(panel->IsPointerOverPanel());
    lift();  // no exit reaches a switched-off panel
    panel->gameObject().setActive(true);
    // A later drag on a button must not turn the camera.
    fingerMovesAt(centre(button), 1);
    ASSERT_NE(Input::getAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(panel->IsPointerOverPanel());
    EXPECT_FLOAT_EQ(provider->GetAxisValue(0), 0.0f);
}

TEST_F(CameraInputGateTest, WithTwoPanelsTheOneSwitchedOnLastGates) {
    // This strip covers y 970 to 1070 at the top of the screen, so the finger at y 840 is on the
    // first panel alone. That panel does see the finger, but the provider asks the panel
    // registered with the hub, which is now the second one.
    auto& second = ui::image("CarLookPanel", canvas->transform(), {{0.5f, 1.0f}, {0, -60}, {600, 100}}, "", true)
                       .gameObject().addComponent<InputHandlerVirtualCamera>();
    ASSERT_EQ(hub->CameraInputBlocker.get(), &second);
    fingerMovesAt(centre(panelRect) + glm::vec2(0.0f, 300.0f));  // on the first panel
    EXPECT_TRUE(panel->IsPointerOverPanel());
    EXPECT_FLOAT_EQ(provider->GetAxisValue(0), 0.0f);
}

TEST_F(CameraInputGateTest, SeatedTheCarsLookAreaGatesAndOnFootTheOnFootPanel) {
    auto& seat = GameObject::create("Character").addComponent<VCarEnterExit>();
    hub->EnterScript = seat;
    // The car's look area, on the vehicle input canvas, registers in its own slot.
    auto& carArea = ui::image("CarLookArea", canvas->transform(), {{0.5f, 1.0f}, {0, -60}, {600, 100}}, "", true).gameObject();
    // The object is inactive while the component is added, so that forSeatedPlayer is already set
    // when the panel is first enabled. Registration happens at that moment, and with the flag
    // still false it would take the on-foot slot.
    carArea.setActive(false);
    auto& carPanel = carArea.addComponent<InputHandlerVirtualCamera>();
    carPanel.forSeatedPlayer = true;
    carArea.setActive(true);
    EXPECT_EQ(hub->CarCameraInputBlocker.get(), &carPanel);
    EXPECT_EQ(hub->CameraInputBlocker.get(), panel) << "the on-foot panel stays registered for getting out";

    const glm::vec2 onFoot = centre(panelRect) + glm::vec2(0.0f, 300.0f);
    // The centre of the car's area is at y 1020, above the on-foot panel's top edge at 990, so
    // each finger position touches exactly one of the two areas.
    const glm::vec2 inCar = engine::UiDriver::centreOf(*carArea.getComponent<engine::RectTransform>());
    const struct {
        const char* what;
        bool seated;
        bool carAreaRegistered;
        glm::vec2 finger;
        bool passes;
    } rows[] = {
        {"on foot, finger on the on-foot panel", false, true, onFoot, true},
        {"on foot, finger on the car's look area", false, true, inCar, false},
        {"seated, finger on the car's look area", true, true, inCar, true},
        {"seated, finger on the on-foot panel", true, true, onFoot, false},
        {"seated in a scene whose car canvas has no look area: the on-foot panel, as before", true, false, onFoot, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        seat.driving = row.seated;
        // A null slot stands for a car canvas with no look area. The seated player then falls back
        // to the on-foot panel, and the provider logs a warning.
        hub->CarCameraInputBlocker = row.carAreaRegistered ? engine::Ref<InputHandlerVirtualCamera>(carPanel) : nullptr;
        fingerMovesAt(row.finger);
        ASSERT_NE(Input::getAxis("Mouse X"), 0.0f);
        EXPECT_FLOAT_EQ(provider->GetAxisValue(0), row.passes ? Input::getAxis("Mouse X") : 0.0f);
        lift();
    }
    // The last row leaves the player seated with the slot empty, so this call takes the fallback
    // again. The count must stay at 1, or the log would fill up frame by frame.
    provider->GetAxisValue(0);  // asked again: still one warning
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "camera 'LookCamera': the car's canvas has no look area"), 1u);
}

TEST_F(CameraInputGateTest, WithoutAHubNothingRegistersAndNothingPasses) {
    GameObject::destroy(&hub->gameObject());
    // The step lets the destruction finish; the assertion after it makes sure that the late panel
    // really starts up without a hub.
    step();
    ASSERT_FALSE(GameManager::_instance);
    auto& orphan = ui::image("LatePanel", canvas->transform(), {{0.5f, 1.0f}, {0, -60}, {600, 100}}, "", true)
                       .gameObject().addComponent<InputHandlerVirtualCamera>();
    fingerMovesAt(engine::UiDriver::centreOf(*orphan.gameObject().getComponent<engine::RectTransform>()));
    // The panel tracks its own finger without a hub. The provider has no way to reach it, so the
    // axis stays zero.
    EXPECT_TRUE(orphan.IsPointerOverPanel());
    EXPECT_FLOAT_EQ(provider->GetAxisValue(0), 0.0f);
}

TEST_F(CameraInputGateTest, AHubWithoutARegisteredPanelPassesNothing) {
    // Here the hub exists but its slot is empty. The finger is on a working panel, which shows
    // that an empty slot keeps the gate closed instead of letting the input through.
    hub->CameraInputBlocker = {};
    fingerMovesAt(centre(panelRect) + glm::vec2(0.0f, 300.0f));
    ASSERT_TRUE(panel->IsPointerOverPanel());
    EXPECT_FLOAT_EQ(provider->GetAxisValue(0), 0.0f);
}

TEST_F(CameraInputGateTest, TheFreeLookAxesAreZeroOverAnyUiAndFollowTheMouseAxesElsewhere) {
    auto& look = GameObject::create("FreeLook").addComponent<pkg::vcam::FreeLookCamera>();
    auto& handling = GameObject::create("FreeLookInput").addComponent<FreeLookUIHandling>();
    handling.freeLookCamera = look;
    // Starting from 5 shows that the zeros below are written by the handling component and are not
    // just untouched defaults.
    look.xAxis.inputValue = look.yAxis.inputValue = 5.0f;  // left over from an earlier frame

    // Over UI (here the look panel itself: any UI element counts).
    runtime.input().touchBegin(0, centre(panelRect));
    step();
    // The finger moves along both axes, so there is vertical as well as horizontal movement to
    // suppress.
    runtime.input().touchMove(0, centre(panelRect) + glm::vec2(30.0f, 20.0f));
    step();
    ASSERT_TRUE(handling.IsPointerOverUIElement());
    EXPECT_FLOAT_EQ(look.xAxis.inputValue, 0.0f);
    EXPECT_FLOAT_EQ(look.yAxis.inputValue, 0.0f);
    lift();

    // Off the UI: the axes take "Mouse X" and "Mouse Y".
    const glm::vec2 bare{20.0f, 20.0f};
    ASSERT_FALSE(runtime.ui().raycast(bare).isValid());
    runtime.input().touchBegin(0, bare);
    step();
    runtime.input().touchMove(0, bare + glm::vec2(30.0f, 20.0f));
    step();
    ASSERT_FALSE(handling.IsPointerOverUIElement());
    EXPECT_FLOAT_EQ(look.xAxis.inputValue, Input::getAxis("Mouse X"));
    EXPECT_FLOAT_EQ(look.yAxis.inputValue, Input::getAxis("Mouse Y"));
    // Rules out a match of two zeros: the axis must carry the finger's movement.
    EXPECT_NE(look.xAxis.inputValue, 0.0f);
}

}  // namespace
