#pragma once
// Steering: the steered wheels turn toward input x maximum angle at a limited rate.

namespace pkg::vehicle {

class Steering {
public:
    float maxSteerAngle = 35.0f;  ///< degrees at full lock; 0 cannot steer
    float steerSpeed = 180.0f;    ///< degrees per second the wheels turn

    float angle() const { return angle_; }  ///< degrees, positive to the right
    // `input` -1 (full left) .. 1 (full right).
    void update(float input, float dt);

private:
    float angle_ = 0.0f;
};

}  // namespace pkg::vehicle
