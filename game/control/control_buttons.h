#pragma once
// On-screen control buttons registered by kind, with a one-frame press pulse and the steering
// wheel's reset at the end of a drag. The car reads its input from the touch input provider, not
// from here; only the winch slot is read (the winch button's colour reset).

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

#include <cstdint>
#include <functional>

class AnalogThrottle;

class ControlButtons : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    enum class ControlType : std::int32_t {
        Gas = 0, Brake = 1, GearRange = 2, DiffLocker = 3, Left = 4, Right = 5, Wheel = 6, Restart = 7,
        Reset = 8, Camera = 9, MainMenu = 10, EndGame = 11, DriveWheels = 12, Winch = 13, EndChallenge = 14,
        ParkingBrake = 15, Minimap = 16, AnalogGas = 17, Accelerometer = 18, ForwardReverse = 19,
        ShiftUp = 20, ShiftDown = 21, GoHome = 22,
    };
    using WasPressed = std::function<void()>;
    using Slot = engine::Ref<ControlButtons>;

    // The last button woken of each kind; Winch's slot is WinchButton, EndGame has none.
    static inline Slot Gas, Brake, GearRange, DiffLocker, Left, Right, Wheel, Restart, Reset, Camera, MainMenu,
        DriveWheels, WinchButton, EndChallenge, ParkingBrake, Minimap, AnalogGas, Accelerometer, ForwardReverse,
        ShiftUp, ShiftDown, GoHome;
    // The slot of a kind; null for EndGame and values outside the enumeration.
    static Slot* slotOf(ControlType type);

    engine::Event<> OnWasPressed;  // raised when a press ends
    ControlType controlType = ControlType::Gas;
    bool isDown = false;
    bool wasPressed = false;  // true for one frame after a press ends
    float steerAmount = 0.0f;  // steering wheel; 0 again when a wheel drag ends
    float steerRange = 135.0f;   // not read
    float steerOffset = 120.0f;  // not read
    float throttleAmount = 0.0f;  // written by AnalogThrottle
    engine::Ref<AnalogThrottle> analogThrottle;  // found at wake for AnalogGas
    bool isTutorialNeeded = true;  // cleared by a steering wheel's first drag

    void awake() override;

    // Pointer hooks bound in scene data.
    void OnPress(bool down) { Pressed(down); }
    void Press_Zeph(bool down) { Pressed(down); }
    virtual void Pressed(bool down);
    void OnDragEnd() { resetWheel(); }
    void DRAGEnd_Zeph() { resetWheel(); }
    void OnDrag() {}
    void DRAG_Zeph() {}

    void onDrag(engine::PointerEventData&) override {}
    void onBeginDrag(engine::PointerEventData&) override;
    void onEndDrag(engine::PointerEventData&) override { resetWheel(); }

private:
    engine::Sequence clearPulse();
    void resetWheel();
};
