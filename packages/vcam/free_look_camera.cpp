/*
 * Turns the Y axis into an offset on the rings and hands it, with the X axis, to a heading tracker
 * that returns the camera's position and rotation.
 */
#include "packages/vcam/free_look_camera.h"

#include "packages/vcam/axis_input_provider.h"

#include <algorithm>

namespace pkg::vcam {

FreeLookCamera::FreeLookCamera() {
    body = BodyKind::Orbital;
    yAxis.minValue = 0.0f;
    yAxis.maxValue = 1.0f;
    yAxis.wrap = false;
    yAxis.gain = 0.02f;
    yAxis.value = 0.5f;
}

glm::vec3 FreeLookCamera::offsetFor(float y) const {
    // With the default orbits, y 0.25 gives t 0.5, half-way from bottom to middle ring: height
    // 1.4, radius 5.25, offset (0, 1.4, -5.25).
    const float t = std::clamp(y, 0.0f, 1.0f) * 2.0f;
    const Orbit& a = t <= 1.0f ? orbits[0] : orbits[1];
    const Orbit& b = t <= 1.0f ? orbits[1] : orbits[2];
    const float s = t <= 1.0f ? t : t - 1.0f;
    return {0.0f, a.height + (b.height - a.height) * s, -(a.radius + (b.radius - a.radius) * s)};
}

void FreeLookCamera::resetState() {
    VirtualCamera::resetState();
    // The base resets its own private tracker; this class orbits with a separate one.
    heading_.reset();
}

bool FreeLookCamera::placeBody(float dt, bool live, glm::vec3& position, glm::quat& rotation) {
    engine::GameObject* target = follow.get();
    if (!target) return false;
    if (live) {
        if (AxisInputProvider* p = inputProvider()) {
            xAxis.inputValue = p->getAxisValue(0);
            yAxis.inputValue = p->getAxisValue(1);
        }
        // Only Y is applied here, because the tracker's update applies X itself when live.
        yAxis.applyInput();
    }
    const HeadingTracker::Result r = heading_.update(bindingMode, xAxis, recenterToTargetHeading, target->transform(),
                                                     offsetFor(yAxis.value), live, dt);
    position = r.position;
    rotation = r.followSpace;
    return true;
}

}  // namespace pkg::vcam
