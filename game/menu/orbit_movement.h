#pragma once
// The menu's orbit camera: its yaw and pitch around the garage car, in degrees. Only the pose
// the menu sets is here; the orbit and its input come with the camera's own behaviour.

#include "engine/core/behaviour.h"

class OrbitMovement : public engine::Behaviour {
public:
    float rotationYAxis = 0.0f;  // yaw, degrees
    float rotationXAxis = 0.0f;  // pitch, degrees
};
