#pragma once
// The look input of a virtual camera, passed through only while a finger is on the hub's look
// panel (GameManager::CameraInputBlocker), so pressing a button or the joystick never turns the
// view. Which input each axis reads is the base provider's setting.

#include "packages/vcam/axis_input_provider.h"

class CustomInputProvider : public pkg::vcam::AxisInputProvider {
public:
    // The base provider's value for `axis` while the registered look panel has the pointer; else
    // 0 (also without a hub or a registered panel). Evaluated on every query.
    float GetAxisValue(int axis);

    float getAxisValue(int axis) override { return GetAxisValue(axis); }
};
