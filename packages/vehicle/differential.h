#pragma once
// A differential splits the torque it receives between two outputs and decides how freely they
// may turn at different speeds:
//   Open         the outputs get the torque in the split's shares whatever they do, so a wheel
//                that loses grip spins up while the other gets no more than before;
//   Locked       the outputs turn at one speed, torque goes where the grip is;
//   LimitedSlip  like open, but it moves up to preload + lockingFactor x input torque (N m)
//                from the faster output to the slower one.
// An output is a wheel or another differential (by its index in the powertrain's list).

#include "engine/core/object.h"

#include <string>

namespace pkg::vehicle {

class WheelController;

enum class DifferentialType { Open, Locked, LimitedSlip };

struct DriveOutput {
    engine::Ref<WheelController> wheel;
    int differential = -1;  ///< index in Powertrain::differentials, when it feeds one

    static DriveOutput toWheel(WheelController& w);
    static DriveOutput toDifferential(int index) {
        DriveOutput o;
        o.differential = index;
        return o;
    }
};

struct Differential {
    std::string name;
    DifferentialType type = DifferentialType::Open;
    // Share of the input torque sent to outputB: 0 all to outputA, 1 all to outputB. For a
    // centre differential A is the front axle and B the rear one.
    float torqueSplit = 0.5f;
    float preload = 150.0f;      ///< N m a limited-slip one can always move between its outputs
    float lockingFactor = 0.5f;  ///< N m more it can move per N m of input torque
    DriveOutput outputA;
    DriveOutput outputB;

    float inputTorque = 0.0f;  ///< state: N m it received in the last step
};

}  // namespace pkg::vehicle
