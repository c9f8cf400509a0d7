/*
 * Runs touch-driven driving controls end to end: fake fingers and device tilt go in through the
 * runtime's input system, and the tests read what comes out on the provider or on a vehicle. The
 * fixture builds a canvas with four buttons and a wheel and wires them to one provider. Helpers
 * press, turn and lift, stepping frames in between, because a touch has to be followed by a step
 * before its effect is read. Fingers stay down between calls until they are lifted, so a test can
 * change other state while a control is held.
 */
#include "tests/packages/vehicle_test_support.h"

#include "packages/vehicle/steering_wheel.h"
#include "packages/vehicle/touch_input_provider.h"

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"

#include <gtest/gtest.h>

namespace {

using engine::RectTransform;
using engine::UiDriver;
using pkg::vehicle::SteeringType;
using pkg::vehicle::SteeringWheel;
using pkg::vehicle::TouchInputProvider;
using vehicletest::VehicleTest;

// The vehicle input canvas: gas and brake on the right, steer buttons on the left, the wheel
// in the middle.
class VehicleTouchInputTest : public VehicleTest {
protected:
    TouchInputProvider* provider = nullptr;
    RectTransform* gas = nullptr;
    RectTransform* brake = nullptr;
    RectTransform* left = nullptr;
    RectTransform* right = nullptr;
    RectTransform* wheelRect = nullptr;

    // The buttons and the wheel must exist before they are assigned to the provider, and the
    // closing step runs a frame over the finished canvas before a test touches it.
    void SetUp() override {
        GameObject& canvas = GameObject::create("InputCanvas");
        canvas.addComponent<engine::Canvas>();
        provider = &canvas.addComponent<TouchInputProvider>();
        gas = &button(canvas, "Gas", {800, -300});
        brake = &button(canvas, "Brake", {600, -300});
        left = &button(canvas, "Left", {-800, -300});
        right = &button(canvas, "Right", {-600, -300});
        provider->gasButton = gas->gameObject().getComponent<engine::Button>();
        provider->brakeButton = brake->gameObject().getComponent<engine::Button>();
        provider->steerLeftButton = left->gameObject().getComponent<engine::Button>();
        provider->steerRightButton = right->gameObject().getComponent<engine::Button>();
        wheelRect = &RectTransform::create("Wheel", &canvas.transform());
        wheelRect->setSizeDelta({300, 300});
        wheelRect->gameObject().addComponent<engine::Image>();
        provider->steeringWheel = wheelRect->gameObject().addComponent<SteeringWheel>();
        step();
    }

    RectTransform& button(GameObject& canvas, const char* name, glm::vec2 at) {
        RectTransform& rt = RectTransform::create(name, &canvas.transform());
        rt.setSizeDelta({150, 150});
        rt.setAnchoredPosition(at);
        rt.gameObject().addComponent<engine::Image>();
        rt.gameObject().addComponent<engine::Button>();
        return rt;
    }

    // Puts a finger down on each rectangle and keeps it there for `seconds`.
    void hold(std::initializer_list<const RectTransform*> rects, float seconds) {
        // Finger ids follow the list order from 0, so hold({gas, brake}, ...) puts finger 0 on gas
        // and finger 1 on brake. They remain down on return; pass the list's length to liftAll to
        // release them.
        int finger = 0;
        for (const RectTransform* r : rects) runtime.input().touchBegin(finger++, UiDriver::centreOf(*r));
        stepFor(seconds, 1.0f / 60.0f);
    }
    // Ends ids 0 to fingers - 1, then runs half a second of frames so the release reaches the
    // controls. The steering table also calls it after rows that put no finger down.
    void liftAll(int fingers) {
        for (int f = 0; f < fingers; ++f) runtime.input().touchEnd(f);
        stepFor(0.5f, 1.0f / 60.0f);
    }
    // Turns the wheel a quarter clockwise: from its top to its right edge, in small moves.
    void turnWheelQuarter() {
        const glm::vec2 c = UiDriver::centreOf(*wheelRect);
        // The touch starts 120 above the centre, inside the wheel's half size of 150, so it lands
        // on the wheel.
        runtime.input().touchBegin(0, c + glm::vec2(0, 120));
        step();
        for (int i = 1; i <= 12; ++i) {
            // Twelve moves of 7.5 degrees make 90: the first goes to 82.5 degrees and the last to
            // 0, the right edge. The finger is left there so the caller can read the steering
            // before lifting it.
            const float a = glm::radians(90.0f - 7.5f * static_cast<float>(i));
            runtime.input().touchMove(0, c + 120.0f * glm::vec2(std::cos(a), std::sin(a)));
            step();
        }
    }
};

struct SteerCase {
    const char* what;
    SteeringType type;
    float tiltX;         // g
    int gesture;         // 0 none, 1 hold right button, 2 hold left button, 3 turn the wheel
    // Runs from -1, full left, to 1, full right.
    float expectedSteer;
};

TEST_F(VehicleTouchInputTest, EachSteeringTypeListensToItsOwnControl) {
    const SteerCase rows[] = {
        {"buttons: right held steers fully right", SteeringType::Buttons, 0.0f, 1, 1.0f},
        {"buttons: left held steers fully left", SteeringType::Buttons, 0.0f, 2, -1.0f},
        {"buttons: tilting does nothing", SteeringType::Buttons, 0.4f, 0, 0.0f},
        {"wheel: a quarter turn clockwise is half right lock", SteeringType::SteeringWheel, 0.0f, 3, 0.5f},
        {"wheel: the steer buttons do nothing", SteeringType::SteeringWheel, 0.0f, 1, 0.0f},
        {"tilt: beyond the range is full lock", SteeringType::Tilt, 0.7f, 0, 1.0f},
        {"tilt: part way is part lock", SteeringType::Tilt, -0.275f, 0, -0.5f},
        {"tilt: inside the dead zone is straight", SteeringType::Tilt, 0.04f, 0, 0.0f},
        {"tilt: the steer buttons do nothing", SteeringType::Tilt, 0.0f, 2, 0.0f},
    };
    // All rows share one provider, so each must bring the steering back to zero before the next
    // begins.
    for (const SteerCase& row : rows) {
        SCOPED_TRACE(row.what);
        provider->steeringType = row.type;
        runtime.input().setTilt({row.tiltX, 0.0f, -1.0f});
        switch (row.gesture) {
        case 1: hold({right}, 0.5f); break;
        case 2: hold({left}, 0.5f); break;
        case 3: turnWheelQuarter(); break;
        default: stepFor(0.5f, 1.0f / 60.0f); break;
        }
        EXPECT_NEAR(provider->steerInput(), row.expectedSteer, 0.03f);
        // One finger is enough here, since every gesture uses id 0 at most. The steering type
        // stays as the row set it, so the return to straight is checked on the same control.
        liftAll(1);
        runtime.input().setTilt({0.0f, 0.0f, -1.0f});
        stepFor(1.0f, 1.0f / 60.0f);
        EXPECT_NEAR(provider->steerInput(), 0.0f, 1e-4f) << "let go, it steers straight again";
    }
}

TEST_F(VehicleTouchInputTest, GasAndBrakeButtonsCountWhileHeldAndShown) {
    EXPECT_FLOAT_EQ(provider->throttleInput(), 0.0f);
    hold({gas, brake}, 0.2f);
    EXPECT_FLOAT_EQ(provider->throttleInput(), 1.0f);
    EXPECT_FLOAT_EQ(provider->brakeInput(), 1.0f);
    // Finger 1 is still down, so the brake can drop to zero only because its button is hidden.
    brake->gameObject().setActive(false);  // hidden under the finger
    step();
    EXPECT_FLOAT_EQ(provider->brakeInput(), 0.0f);
    liftAll(2);
    EXPECT_FLOAT_EQ(provider->throttleInput(), 0.0f);
}

TEST_F(VehicleTouchInputTest, ActiveVehicleTakesProviderInputWhileItsSwitchIsOn) {
    flatGround();
    auto& v = car();
    // Both cars have the provider switch on, which leaves being the active vehicle as the
    // difference under test.
    auto& other = car(vehicletest::CarSpec::named("Other", {10.0f, 0.8f, 0.0f}));
    VehicleController::setActiveVehicle(&v);
    v.input.takeInputFromProviders = true;
    other.input.takeInputFromProviders = true;
    stepFor(1.0f);
    // The steering type is not set here, so this relies on the provider listening to the steer
    // buttons by default. Both fingers stay down until the end of the test.
    hold({gas, right}, 2.0f);
    EXPECT_FLOAT_EQ(v.input.throttle, 1.0f);
    EXPECT_NEAR(v.input.steering, 1.0f, 1e-4f);
    EXPECT_GT(v.speed(), 3.0f);
    EXPECT_LT(other.speed(), 0.05f) << "only the active vehicle listens";
    // Switched off, the vehicle keeps what it had and stops listening.
    v.input.takeInputFromProviders = false;
    // Gas is still held, so a vehicle that was listening would go back to 1; staying at 0 shows
    // the switch works. Turning it on again restores 1 without a new touch.
    v.input.throttle = 0.0f;
    stepFor(0.5f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(v.input.throttle, 0.0f);
    v.input.takeInputFromProviders = true;
    stepFor(0.1f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(v.input.throttle, 1.0f);
    liftAll(2);
    EXPECT_FLOAT_EQ(v.input.throttle, 0.0f);
}

}  // namespace
