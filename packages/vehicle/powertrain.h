#pragma once
// From the gearbox to the wheels: the differentials (a four-wheeled car lists them front 0,
// rear 1, centre 2; the centre one is driven by the gearbox and feeds the two axles) and the
// wheels found under the vehicle. Without differentials every wheel gets an equal share.
//
// Speeds: a differential's input turns at (1 - split) x speed(A) + split x speed(B), the speed
// that matches its torque split (so an open centre with split 1 turns with the rear axle only).

#include "packages/vehicle/differential.h"

#include "engine/core/object.h"

#include <vector>

namespace pkg::vehicle {

class WheelController;

class Powertrain {
public:
    std::vector<Differential> differentials;
    // Split of the centre differential filled in when a car comes without differentials:
    // 1 drives the rear axle only, 0 the front only, 0.5 all four wheels.
    float defaultCentreSplit = 1.0f;

    // Front open, rear open, centre open with `centreSplit`.
    static std::vector<Differential> fourWheelLayout(WheelController& frontLeft, WheelController& frontRight,
                                                     WheelController& rearLeft, WheelController& rearRight,
                                                     float centreSplit);

    // Live wheels, in the order found under the vehicle.
    std::vector<WheelController*> wheels() const;

    int rootDifferential() const;  ///< the one the gearbox drives; -1 without any
    float inputSpeed() const;      ///< rad/s at the gearbox output, from the wheels' spin
    void distribute(float torque); ///< N m at the gearbox output, to each wheel's drive torque
    // N m at the gearbox output the driven tyres carry at their peak grip under this step's
    // loads, as the differentials share it out (an open one is held to its weaker side).
    float gripTorque() const;

    // One pass of the differentials' locking over the wheels' spin (the contact solver calls it
    // between its iterations); beginStep() clears what limited-slip ones moved this step.
    void beginStep();
    void couple(float dt);

    // Called by the vehicle at set-up.
    void setWheels(std::vector<engine::Ref<WheelController>> wheels) { wheels_ = std::move(wheels); }

private:
    bool validIndex(int index) const { return index >= 0 && index < static_cast<int>(differentials.size()); }
    float speedOf(const DriveOutput& o, int depth) const;
    float inertiaOf(const DriveOutput& o, int depth) const;
    float gripOf(const DriveOutput& o, int depth) const;
    void shift(const DriveOutput& o, float delta, int depth);
    void give(const DriveOutput& o, float torque, int depth);
    void coupleOne(int index, float dt);

    std::vector<engine::Ref<WheelController>> wheels_;
    std::vector<float> transferred_;  // N m s each differential moved between its outputs this step
};

}  // namespace pkg::vehicle
