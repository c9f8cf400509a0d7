#pragma once
// The menu camera: orbits a target at a fixed distance, turned by mouse or finger drags that
// are not on the interface. Drags add angular speed, which dies away at `smoothTime` per second,
// so the camera coasts on briefly after the finger lifts; the pitch stays within its limits.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class OrbitMovement : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    float distance = 5.0f;
    float xSpeed = 120.0f, ySpeed = 120.0f;      // gains of yaw and pitch input
    float yMinLimit = -20.0f, yMaxLimit = 80.0f;  // pitch limits, degrees
    float distanceMin = 0.5f, distanceMax = 15.0f;  // not read
    float smoothTime = 2.0f;  // damping of the angular speeds, per second
    float rotationYAxis = 0.0f;  // yaw, degrees; never wrapped
    float rotationXAxis = 0.0f;  // pitch, degrees
    float velocityX = 0.0f, velocityY = 0.0f;  // degrees per frame
    float xpos = 0.0f, ypos = 0.0f;             // not read

    static inline float HorizontalInput = 0.0f;  // not read
    // The orbit camera last switched on.
    static inline engine::Ref<OrbitMovement> instance;

    // Input gain per unit of axis or pixel: a constant, not the frame time.
    static constexpr float kInputScale = 0.02f;

    void onEnable() override;
    // The pose first, so a frame shows the angles of the input before it.
    void lateUpdate() override {
        UpdateCameraPosition();
        HandleInput();
    }

    void UpdateCameraPosition();
    void HandleInput();
    // Folds one turn off an angle beyond ±360, then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);
    float GetX() const { return velocityX; }

private:
    bool reportedNoTarget_ = false;
};
