/*
 * Turns buttons, the wheel widget or device tilt into throttle, brake and steering values. Pedals
 * and tilt are read when asked for, whereas button steering is eased in update() and only returned
 * by steerInput(), so it depends on update() running each frame.
 */
#include "packages/vehicle/touch_input_provider.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace pkg::vehicle {

namespace {
bool held(const engine::Ref<engine::Selectable>& button) {
    const engine::Selectable* b = button.get();
    return b && b->isActiveAndEnabled() && b->isPressed();
}
}  // namespace

float TouchInputProvider::throttleInput() const { return held(gasButton) ? 1.0f : 0.0f; }
float TouchInputProvider::brakeInput() const { return held(brakeButton) ? 1.0f : 0.0f; }

float TouchInputProvider::steerInput() const {
    switch (steeringType) {
    case SteeringType::Buttons: return buttonSteer_;
    case SteeringType::SteeringWheel: {
        const SteeringWheel* wheel = steeringWheel.get();
        return wheel && wheel->isActiveAndEnabled() ? wheel->steerInput() : 0.0f;
    }
    case SteeringType::Tilt: {
        const float x = Input::acceleration().x;
        // A range no wider than the dead zone would make the divisor below zero or negative, so
        // such a set-up steers nothing.
        if (!std::isfinite(x) || !(tiltRange > tiltDeadZone)) return 0.0f;
        // Measured from the edge of the dead zone, so steering starts at 0 without a jump: with
        // 0.05 and 0.5, a tilt of -0.275 gives 0.225 / 0.45 and steers -0.5.
        const float beyond = std::max(0.0f, std::abs(x) - tiltDeadZone) / (tiltRange - tiltDeadZone);
        return std::copysign(std::min(beyond, 1.0f), x);
    }
    }
    return 0.0f;
}

void TouchInputProvider::update() {
    // Both buttons held cancel out and ease the steering back to the centre.
    const float target = (held(steerRightButton) ? 1.0f : 0.0f) - (held(steerLeftButton) ? 1.0f : 0.0f);
    const float step = std::max(0.0f, buttonSteerSpeed) * engine::Runtime::current().time().unscaledDeltaTime();
    buttonSteer_ += std::clamp(target - buttonSteer_, -step, step);
}

void TouchInputProvider::onDisable() {
    buttonSteer_ = 0.0f;
    InputProvider::onDisable();
}

}  // namespace pkg::vehicle
