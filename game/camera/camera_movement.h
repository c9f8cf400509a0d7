#pragma once
// A touch-orbit camera around a target that keeps its own height: a moving first finger turns
// it (pitch and yaw, degrees per pixel), at the distance measured before its first frame.
// The pitch is not clamped; with the height fixed it only shortens the horizontal distance.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class CameraMovement : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;  // editor; nothing happens without it
    float rotationSpeed = 0.1f;              // degrees per pixel of touch movement
    float distanceFromTarget = 5.0f;         // metres; replaced by the measured one at start

    void start() override;
    void update() override;

private:
    float rotationX = 0.0f;  // pitch, degrees
    float rotationY = 0.0f;  // yaw, degrees
};
