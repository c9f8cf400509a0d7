#pragma once
// The tread forces of one body's wheels for one fixed step, found the way a physics engine
// solves contacts: as impulses, a few passes over every wheel, each pass taking the others'
// results into account.
//   - brakes and rolling resistance act between a wheel and the body, like dry friction on the
//     axle: they stop the spin, never reverse it;
//   - along the tread, the ground pulls tread speed and ground speed together, up to the tyre's
//     grip (peak while it holds, sliding once it has let go);
//   - sideways, it cancels the contact's sideways speed with what grip the tread has left;
//   - between passes the powertrain's differentials lock the spin of their outputs as their
//     type allows.
// Gravity and the springs' push are counted in first, so a car standing on a slope holds still.
// The summed impulses go to the body as forces over the step (Bullet integrates them).
// Those forces answer the body's motion up to the start of the step; whatever pushes the body
// during Bullet's step (a person leaning on a parked car) is only met in the next one. So a held
// car's treads also keep the ground points they came to rest on and win back, within their
// grip, what that push moved them by: pushed for seconds, the car stays put.

#include <vector>

namespace engine {
class RigidBody;
}

namespace pkg::vehicle {

class Powertrain;
class WheelController;

class ContactSolver {
public:
    static constexpr int kIterations = 6;

    // Each wheel has had castSuspension and applySuspension this step and carries its drive and
    // brake torques. `powertrain` may be null (a trailer). `holdPlace`: the car is parked, its
    // treads keep their ground points. True when something had moved a held tread off its point
    // since the last step (the car is being pushed, so it is not at rest).
    static bool solve(engine::RigidBody& body, const std::vector<WheelController*>& wheels, Powertrain* powertrain,
                      float dt, bool holdPlace = false);
};

}  // namespace pkg::vehicle
