// Control buttons by kind, their press pulse and the steering wheel's reset; the throttle slider.
#include "game/control/control_buttons.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"
#include "game/control/analog_throttle.h"
#include "tests/engine/support/engine_fixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using Type = ControlButtons::ControlType;

// The helper in this fixture hands back a button that has already woken, so a test can check its
// registration straight away.
class ControlButtonsTest : public enginetest::EngineTest {
protected:
    ControlButtons& button(Type type, const char* name = "Button") {
        // Components wake only when the scope closes on return. Without it the button would wake
        // inside addComponent and register under its default kind instead of the one asked for.
        engine::BuildScope scope;  // the kind is editor data, set before it wakes
        auto& b = GameObject::create(name).addComponent<ControlButtons>();
        b.controlType = type;
        return b;
    }
};

struct SlotCase {
    Type type;
    // Points at the static slot itself, not at its content, so each get() below reads what the
    // slot holds at that moment.
    ControlButtons::Slot* slot;
};

TEST_F(ControlButtonsTest, EachKindRegistersInItsSlotAndALaterOneOverwritesIt) {
    const SlotCase cases[] = {
        {Type::Gas, &ControlButtons::Gas},
        {Type::Wheel, &ControlButtons::Wheel},
        {Type::MainMenu, &ControlButtons::MainMenu},
        {Type::DriveWheels, &ControlButtons::DriveWheels},  // the first kind after EndGame
        {Type::Winch, &ControlButtons::WinchButton},        // its slot has another name
        {Type::GoHome, &ControlButtons::GoHome},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ControlButtons& first = button(c.type);
        EXPECT_EQ(c.slot->get(), &first);
        // The first button is still alive here, so the slot changes because the newcomer replaces
        // it, not because the old one went away.
        ControlButtons& second = button(c.type);
        EXPECT_EQ(c.slot->get(), &second);
    }
}

TEST_F(ControlButtonsTest, EndGameAndUnknownKindsAreStoredNowhere) {
    EXPECT_EQ(ControlButtons::slotOf(Type::EndGame), nullptr);
    EXPECT_EQ(ControlButtons::slotOf(static_cast<Type>(23)), nullptr);
    EXPECT_EQ(ControlButtons::slotOf(static_cast<Type>(-1)), nullptr);
    ControlButtons& gas = button(Type::Gas);
    // Neither of these two may disturb a slot that is already filled, so Gas has to keep the
    // button registered before them.
    button(static_cast<Type>(99));
    button(Type::EndGame);
    EXPECT_EQ(ControlButtons::Gas.get(), &gas);
}

TEST_F(ControlButtonsTest, EndChallengeHidesItselfAndAnalogGasFindsItsSlider) {
    ControlButtons& end = button(Type::EndChallenge);
    EXPECT_FALSE(end.gameObject().activeSelf());
    GameObject* go = nullptr;
    AnalogThrottle* throttle = nullptr;
    {
        engine::BuildScope scope;
        go = &GameObject::create("AnalogGas");
        throttle = &go->addComponent<AnalogThrottle>();
        // Both components are on the object before either wakes, so the button can find the
        // throttle beside it whichever was added first.
        go->addComponent<ControlButtons>().controlType = Type::AnalogGas;
    }
    EXPECT_EQ(go->getComponent<ControlButtons>()->analogThrottle.get(), throttle);
}

TEST_F(ControlButtonsTest, ReleasingAHeldButtonPulsesForOneFrame) {
    ControlButtons& b = button(Type::Brake);
    int raised = 0;
    b.OnWasPressed.add([&] { ++raised; });
    // A release counts only after a press: isDown is still false, so the event must stay silent.
    b.Pressed(false);
    EXPECT_EQ(raised, 0) << "not held: no press ended";
    b.OnPress(true);
    EXPECT_TRUE(b.isDown);
    EXPECT_EQ(raised, 0);
    // The press came in through OnPress and the release goes through another method; both work on
    // the same isDown state, so together they make one complete press.
    b.Press_Zeph(false);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(b.wasPressed);
    EXPECT_FALSE(b.isDown);
    step();
    EXPECT_FALSE(b.wasPressed) << "cleared a frame later";
}

TEST_F(ControlButtonsTest, TheWheelLogsItsFirstDragAndRecentresWhenTheDragEnds) {
    ControlButtons& wheel = button(Type::Wheel);
    engine::PointerEventData e;
    wheel.onBeginDrag(e);
    wheel.onBeginDrag(e);
    // The two messages differ by the "2", so neither search text matches the other line: the first
    // is logged on both drags, the second on one.
    EXPECT_EQ(log().count(engine::LogLevel::Info, "ON DRAG IN IF COUNT"), 2u);
    EXPECT_EQ(log().count(engine::LogLevel::Info, "ON DRAG IN IF 2 COUNT"), 1u);
    EXPECT_FALSE(wheel.isTutorialNeeded);
    wheel.steerAmount = 0.7f;
    wheel.transform().setLocalEulerAngles({0, 0, 40});
    wheel.DRAGEnd_Zeph();
    EXPECT_EQ(wheel.steerAmount, 0.0f);
    // Two unit quaternions describe the same rotation when their dot product is 1 or -1, hence the
    // absolute value. Left at 40 degrees, the wheel would give cos 20, about 0.94.
    EXPECT_NEAR(std::abs(glm::dot(wheel.transform().localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);

    ControlButtons& gas = button(Type::Gas);
    gas.steerAmount = 0.5f;
    gas.onBeginDrag(e);
    gas.OnDragEnd();
    EXPECT_EQ(gas.steerAmount, 0.5f) << "only a wheel recentres";
    // The total is still the two lines from the wheel, so dragging the gas button logged nothing.
    EXPECT_EQ(log().count(engine::LogLevel::Info, "ON DRAG IN IF COUNT"), 2u);
}

TEST_F(ControlButtonsTest, TheThrottleSliderCopiesItsValueAndZeroes) {
    ControlButtons& gas = button(Type::AnalogGas);
    auto& slider = GameObject::create("Slider").addComponent<engine::Slider>();
    // The throttle joins after the button has woken, so the links between them are set by hand
    // below.
    auto& throttle = gas.gameObject().addComponent<AnalogThrottle>();
    throttle.scrollBar = slider;
    throttle.controlButtons = gas;
    throttle.showTutorial = true;
    slider.setValue(0.65f);
    throttle.UpdateThrottle();
    EXPECT_FLOAT_EQ(gas.throttleAmount, 0.65f);
    EXPECT_FALSE(throttle.showTutorial);
    // Both ends must go to zero: a slider left at 0.65 would bring the old throttle back on the
    // next copy.
    throttle.ZeroThrottle();
    EXPECT_EQ(gas.throttleAmount, 0.0f);
    EXPECT_EQ(slider.value(), 0.0f);
}

}  // namespace
