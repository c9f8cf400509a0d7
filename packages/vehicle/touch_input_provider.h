#pragma once
// The on-screen driving controls: gas and brake buttons, and steering by one of three types:
// two steer buttons, the steering wheel, or tilting the phone (the accelerometer's x, in g).
// Buttons count while pressed and shown; the other type's controls are ignored.

#include "packages/vehicle/input_provider.h"
#include "packages/vehicle/steering_wheel.h"

#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace pkg::vehicle {

enum class SteeringType { Buttons = 0, SteeringWheel = 1, Tilt = 2 };

class TouchInputProvider : public InputProvider {
public:
    SteeringType steeringType = SteeringType::Buttons;
    engine::Ref<engine::Selectable> gasButton;
    engine::Ref<engine::Selectable> brakeButton;
    engine::Ref<engine::Selectable> steerLeftButton;
    engine::Ref<engine::Selectable> steerRightButton;
    engine::Ref<SteeringWheel> steeringWheel;
    float buttonSteerSpeed = 5.0f;  ///< per second: held steer buttons reach full lock in 1/this s
    float tiltRange = 0.5f;         ///< g of sideways tilt for full lock
    float tiltDeadZone = 0.05f;     ///< g of tilt that steers nothing

    float throttleInput() const override;
    float brakeInput() const override;
    float steerInput() const override;

    void update() override;
    void onDisable() override;

private:
    float buttonSteer_ = 0.0f;  // eased toward the held buttons
};

}  // namespace pkg::vehicle
