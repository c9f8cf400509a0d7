#pragma once
// A source of driving input (the touch controls, a test's stand-in). While switched on it is
// listed, and the active vehicle's input handler takes from every listed provider each physics
// step: the largest throttle and brake, and the steering summed and clamped.

#include "engine/core/behaviour.h"

#include <vector>

namespace pkg::vehicle {

class InputProvider : public engine::Behaviour {
public:
    virtual float throttleInput() const = 0;  ///< 0..1
    virtual float brakeInput() const = 0;     ///< 0..1
    virtual float steerInput() const = 0;     ///< -1 full left .. 1 full right

    // The switched-on providers of the current runtime, in the order they were switched on.
    static std::vector<InputProvider*> active();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace pkg::vehicle
