// Getting in and out with a thumb still on a control: the on-foot joystick is locked and put
// back at rest while seated and freed on the way out, and the car's pedals and steering do not
// stay as they were held when the character leaves.
#include "tests/game/hub/car_scene_fixture.h"

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/control/third_person_joystick.h"
#include "packages/character/virtual_axis.h"
#include "packages/vehicle/touch_input_provider.h"

namespace cartest {
namespace {

constexpr int kStick = 0, kRace = 1;  // finger ids

class CarControlsOnEnterExitTest : public CarSceneTest {
protected:
    ThirdPersonJoystick* stick = nullptr;
    engine::RectTransform* knob = nullptr;
    engine::RectTransform* race = nullptr;

    void SetUp() override {
        CarSceneTest::SetUp();
        // The on-foot canvas's joystick: a 320-unit base, its knob the first touch area.
        GameObject& onFoot = hub->CharacUICanvas->gameObject();
        onFoot.addComponent<engine::RectTransform>();
        auto& base = engine::RectTransform::create("JoyStickBase", &onFoot.transform());
        base.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        base.setSizeDelta({320.0f, 320.0f});
        base.setAnchoredPosition({260.0f, 260.0f});
        knob = &engine::RectTransform::create("JoyStick", &base.transform());
        knob->setSizeDelta({160.0f, 160.0f});
        auto& image = knob->gameObject().addComponent<engine::Image>();
        image.raycastTarget = true;
        stick = &knob->gameObject().addComponent<ThirdPersonJoystick>();
        hub->JoyStickImage = {image};

        // The vehicle input canvas with its race button feeding the car, off until seated.
        GameObject& input = *hub->jeepInput;
        input.addComponent<engine::RectTransform>();
        input.addComponent<engine::Canvas>();
        race = &engine::RectTransform::create("RaceBtnJeep", &input.transform());
        race->setAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
        race->setSizeDelta({200.0f, 200.0f});
        race->setAnchoredPosition({-200.0f, 200.0f});
        race->gameObject().addComponent<engine::Image>().raycastTarget = true;
        auto& touch = input.addComponent<pkg::vehicle::TouchInputProvider>();
        touch.gasButton = race->gameObject().addComponent<engine::Button>();
        step();  // the joystick's start and its axes at the end of that frame
    }

    float horizontal() const { return stick->m_HorizontalVirtualAxis->value(); }
    float vertical() const { return stick->m_VerticalVirtualAxis->value(); }
    bool atRest() const { return stick->transform().localPosition() == stick->m_StartPos; }

    // A thumb goes down on the knob and pushes it up-right; it stays down.
    void thumbOnStick() {
        const glm::vec2 at = knob->screenCenter();
        runtime.input().touchBegin(kStick, at);
        step();
        runtime.input().touchMove(kStick, at + glm::vec2(60.0f, 80.0f));
        step();
    }
    void moveThumb(glm::vec2 by) {
        runtime.input().touchMove(kStick, knob->screenCenter() + by);
        step();
    }
};

TEST_F(CarControlsOnEnterExitTest, EnteringLocksTheJoystickAtRestUnderAHeldThumb) {
    thumbOnStick();
    ASSERT_GT(vertical(), 0.5f) << "the thumb walks the character";
    ASSERT_FALSE(atRest());

    hub->EnterInCar();
    EXPECT_TRUE(stick->IsDragging);
    EXPECT_TRUE(atRest());
    EXPECT_EQ(horizontal(), 0.0f);
    EXPECT_EQ(vertical(), 0.0f);

    moveThumb({-70.0f, 0.0f});  // the thumb moves on: the lock ignores it
    EXPECT_TRUE(atRest());
    stepFor(4.5f);
    ASSERT_TRUE(enterExit->driving);
    EXPECT_TRUE(stick->IsDragging) << "locked for the whole drive";
    EXPECT_TRUE(atRest());
    EXPECT_EQ(vertical(), 0.0f);
    runtime.input().touchEnd(kStick);
    step();
}

TEST_F(CarControlsOnEnterExitTest, LeavingFreesTheJoystickAtRest) {
    seat();
    ASSERT_TRUE(stick->IsDragging);
    hub->ExitFromCar();
    EXPECT_FALSE(stick->IsDragging) << "unlocked at the press";
    EXPECT_TRUE(atRest());
    EXPECT_EQ(vertical(), 0.0f);

    stepFor(4.5f);
    ASSERT_TRUE(controller->enabled()) << "on foot";
    thumbOnStick();
    EXPECT_GT(vertical(), 0.5f) << "the joystick walks again";
    runtime.input().touchEnd(kStick);
    step();
    EXPECT_TRUE(atRest());
}

TEST_F(CarControlsOnEnterExitTest, LeavingWithTheRaceButtonHeldLeavesNoPedalPressed) {
    seat();
    ASSERT_TRUE(on(hub->jeepInput));
    runtime.input().touchBegin(kRace, race->screenCenter());
    stepFor(0.1f);
    pkg::vehicle::VehicleController& jeep = *hub->vehicle;
    ASSERT_EQ(jeep.input.throttle, 1.0f) << "the race button drives the car";
    jeep.input.brake = 0.4f;      // as a mission's code might have left them
    jeep.input.steering = -0.7f;

    hub->ExitFromCar();  // the other thumb taps the exit while the race button is still down
    const struct {
        const char* name;
        float after;  // s after the exit press
    } rows[] = {
        {"at the press", 0.0f},
        {"while the character stands up", 2.0f},
        {"on foot", 2.6f},
        {"long after, the thumb still down", 10.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.after > 0.0f) stepFor(row.after);
        EXPECT_EQ(jeep.input.throttle, 0.0f);
        EXPECT_EQ(jeep.input.brake, 0.0f);
        EXPECT_EQ(jeep.input.steering, 0.0f);
    }
    EXPECT_EQ(jeep.throttleInput(), 0.0f) << "the car's own pedals took the zero";
    runtime.input().touchEnd(kRace);
    step();
}

}  // namespace
}  // namespace cartest
