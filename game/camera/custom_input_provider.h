#pragma once
// The look input of a virtual camera, passed through only while a finger is on the hub's look
// panel (GameManager::CameraInputBlocker; while the player is seated, the car's look area
// GameManager::CarCameraInputBlocker), so pressing a button or the joystick never turns the
// view. Which input each axis reads is the base provider's setting.

#include "packages/vcam/axis_input_provider.h"

class GameManager;
class InputHandlerVirtualCamera;

class CustomInputProvider : public pkg::vcam::AxisInputProvider {
public:
    // The base provider's value for `axis` while the registered look panel has the pointer; else
    // 0 (also without a hub or a registered panel). Evaluated on every query.
    float GetAxisValue(int axis);

    float getAxisValue(int axis) override { return GetAxisValue(axis); }

private:
    // The panel that gates the look now; a seated player in a scene whose car canvas has no look
    // area keeps the on-foot panel (one warning says so).
    const InputHandlerVirtualCamera* lookPanel(const GameManager& hub);

    bool warnedNoCarLookArea_ = false;
};
