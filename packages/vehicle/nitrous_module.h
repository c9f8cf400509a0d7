#pragma once
// Nitrous: on the vehicle's object. While boosting (asked for, with charge left) the engine's
// power is multiplied by powerCoefficient; the charge drains while boosting and refills after.

#include "engine/core/behaviour.h"

namespace pkg::vehicle {

class NitrousModule : public engine::Behaviour {
public:
    float powerCoefficient = 1.5f;  ///< engine power multiplier while boosting
    float capacity = 5.0f;          ///< s of boost when full
    float refillRate = 0.2f;        ///< s of boost regained per second while not boosting
    bool boost = false;             ///< the boost input

    bool isBoosting() const { return boost && charge_ > 0.0f; }
    float charge() const { return charge_; }  ///< s of boost left
    // What the engine's power is multiplied by now (1 when not boosting; bad values read as 1).
    float powerScale() const;

    void awake() override { charge_ = capacity; }
    void fixedUpdate() override;

private:
    float charge_ = 0.0f;
};

}  // namespace pkg::vehicle
