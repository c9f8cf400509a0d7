#pragma once
// A virtual camera that orbits its follow target on three stacked rings, steered by two look
// axes: X turns it around the target (degrees, like the orbital body's heading) and Y moves it
// between the rings (0 bottom, 0.5 middle, 1 top, blended linearly in between). Binding mode
// and re-centring work as for the orbital body; re-centring brings X back behind the target.
//
// A live free-look camera reads X from axis 0 and Y from axis 1 of an enabled
// AxisInputProvider on its object; without one each axis keeps the input value code wrote.
// The orbital body of the base class is not used.

#include "packages/vcam/virtual_camera.h"

#include <array>

namespace pkg::vcam {

struct Orbit {
    float height = 2.0f;  ///< metres above the target
    float radius = 6.0f;  ///< metres from the target, horizontally
};

class FreeLookCamera : public VirtualCamera {
public:
    FreeLookCamera();

    BindingMode bindingMode = BindingMode::SimpleFollowWithWorldUp;
    AxisState xAxis;  ///< heading around the target, degrees
    AxisState yAxis;  ///< 0..1 from the bottom ring to the top one
    Recentering recenterToTargetHeading;
    std::array<Orbit, 3> orbits{{{0.6f, 4.5f}, {2.2f, 6.0f}, {5.0f, 3.5f}}};  ///< bottom, middle, top

    // The offset from the target for a Y value, in follow space.
    glm::vec3 offsetFor(float y) const;

    void resetState() override;

protected:
    bool placeBody(float dt, bool live, glm::vec3& position, glm::quat& rotation) override;

private:
    HeadingTracker heading_;
};

}  // namespace pkg::vcam
