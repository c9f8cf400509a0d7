/*
 * Registers each on-screen button in a static slot for its kind when it wakes, turns press and
 * release calls into a short pulse, and re-centres the steering wheel. Pressed compares the new
 * state with isDown, so only a release after a press raises the event and sets wasPressed;
 * clearPulse drops the flag on the next frame. The slots are shared by all instances, and a later
 * button of the same kind replaces the earlier one.
 */
#include "game/control/control_buttons.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/control/analog_throttle.h"

#include <glm/gtc/quaternion.hpp>

namespace {
using Type = ControlButtons::ControlType;

// Indexed by ControlType; EndGame (11) keeps no slot.
ControlButtons::Slot* const kSlots[] = {
    &ControlButtons::Gas,          &ControlButtons::Brake,         &ControlButtons::GearRange,
    &ControlButtons::DiffLocker,   &ControlButtons::Left,          &ControlButtons::Right,
    &ControlButtons::Wheel,        &ControlButtons::Restart,       &ControlButtons::Reset,
    &ControlButtons::Camera,       &ControlButtons::MainMenu,      nullptr,
    &ControlButtons::DriveWheels,  &ControlButtons::WinchButton,   &ControlButtons::EndChallenge,
    &ControlButtons::ParkingBrake, &ControlButtons::Minimap,       &ControlButtons::AnalogGas,
    &ControlButtons::Accelerometer, &ControlButtons::ForwardReverse, &ControlButtons::ShiftUp,
    &ControlButtons::ShiftDown,    &ControlButtons::GoHome,
};
// Catches a table that is too short or too long; swapped entries would still compile, so the order
// must follow the enumeration.
static_assert(std::size(kSlots) == static_cast<std::size_t>(Type::GoHome) + 1);
}  // namespace

ControlButtons::Slot* ControlButtons::slotOf(ControlType type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(kSlots))) return nullptr;
    return kSlots[index];
}

void ControlButtons::awake() {
    if (controlType == Type::AnalogGas) analogThrottle = getComponent<AnalogThrottle>();
    if (Slot* slot = slotOf(controlType)) *slot = Slot(this);
    if (controlType == Type::EndChallenge) gameObject().setActive(false);
}

void ControlButtons::Pressed(bool down) {
    if (isDown && !down) {
        // Listeners run before the state changes, so they still see isDown true and, unless an
        // earlier flag is still set, wasPressed false.
        OnWasPressed.invoke();
        wasPressed = true;
        // Sequences need an active object; a button hidden by its own press just keeps the flag.
        if (gameObject().activeInHierarchy()) startSequence(clearPulse());
    }
    isDown = down;
}

engine::Sequence ControlButtons::clearPulse() {
    co_await engine::nextFrame();
    wasPressed = false;
}

void ControlButtons::onBeginDrag(engine::PointerEventData&) {
    if (controlType != Type::Wheel) return;
    Debug::Log("ON DRAG IN IF COUNT");
    if (isTutorialNeeded) {
        Debug::Log("ON DRAG IN IF 2 COUNT");
        isTutorialNeeded = false;
    }
}

void ControlButtons::resetWheel() {
    if (controlType != Type::Wheel) return;
    steerAmount = 0.0f;
    // GLM's constructor takes w first, so this is the identity rotation.
    transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
