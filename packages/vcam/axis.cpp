/*
 * Works out where an orbiting camera stands around its target, from a limited axis value and a
 * binding mode. The heading is a base chosen by the mode plus the axis value, and it turns the
 * offset about the target. `update()` settles the base, then a mode change, then input and
 * recentring, and stores the resulting pose for its next call, so it has to run in sequence on the
 * same tracker.
 */
#include "packages/vcam/axis.h"

#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

namespace pkg::vcam {

namespace {
constexpr float kNoInput = 1e-4f;
constexpr float kTiny = 1e-4f;

glm::vec2 horizontal(const glm::vec3& v) { return {v.x, v.z}; }
}  // namespace

// The result lies in [-180, 180): 190 becomes -170, and 180 becomes -180.
float wrapDegrees(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

// 0 degrees is +z and 90 is +x. A nearly vertical direction has no yaw and gives 0.
float yawOf(const glm::vec3& direction) {
    if (glm::length(horizontal(direction)) < kTiny) return 0.0f;
    return glm::degrees(std::atan2(direction.x, direction.z));
}

glm::quat yawRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 u = up;
    // Within about 0.8 degrees of `up` the cross product would degenerate, so +z takes its place.
    if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = glm::vec3(0.0f, 0.0f, 1.0f);
    // glm looks down -z; our forward is +z.
    return glm::quatLookAtRH(-f, u);
}

void AxisState::setValue(float v) {
    if (!std::isfinite(v)) return;
    if (wrap) {
        const float range = maxValue - minValue;
        if (range <= 0.0f) {
            value = minValue;
            return;
        }
        // For -180 to 180, 190 gives a remainder of 10 and so -170; the maximum itself maps to the
        // minimum.
        float d = std::fmod(v - minValue, range);
        if (d < 0.0f) d += range;
        value = minValue + d;
    } else {
        value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    }
}

void AxisState::applyInput() {
    if (!std::isfinite(inputValue)) return;
    setValue(value + inputValue * gain * (invert ? -1.0f : 1.0f));
}

float HeadingTracker::baseHeading(BindingMode mode, float targetYaw) const {
    switch (mode) {
        case BindingMode::WorldSpace: return 0.0f;
        case BindingMode::LockToTarget:
        case BindingMode::LockToTargetWithWorldUp: return targetYaw;
        case BindingMode::SimpleFollowWithWorldUp: return simpleBase_;
    }
    return 0.0f;
}

HeadingTracker::Result HeadingTracker::update(BindingMode mode, AxisState& axis, const Recentering& recentering,
                                              const engine::Transform& target, const glm::vec3& offset,
                                              bool applyInput, float dt) {
    const glm::vec3 targetPosition = target.position();
    const glm::quat targetRotation = target.rotation();
    const float targetYaw = yawOf(targetRotation * glm::vec3(0.0f, 0.0f, 1.0f));

    // Simple follow reads the heading back from where the camera stands, so it only turns when
    // the target pulls it round.
    if (mode == BindingMode::SimpleFollowWithWorldUp) {
        const glm::vec3 fromTarget = lastPosition_ ? *lastPosition_ - targetPosition : glm::vec3(0.0f);
        if (!lastPosition_) {
            simpleBase_ = targetYaw;
        } else if (glm::length(horizontal(offset)) > kTiny && glm::length(horizontal(fromTarget)) > kTiny) {
            // Solves base + axis + offset yaw = the camera's present yaw. With offset (0, 0, -10),
            // yaw 180, the camera at +x, yaw 90, and axis 0, the base is -90, which turns the
            // offset back to +x. The axis is still free of this call's input, so that input comes
            // on top.
            simpleBase_ = wrapDegrees(yawOf(fromTarget) - yawOf(offset) - axis.value);
        }
    }

    if (lastMode_ && *lastMode_ != mode) {
        // Keep the heading the camera had, so switching the binding never makes it jump.
        if (mode != BindingMode::SimpleFollowWithWorldUp) axis.setValue(wrapDegrees(lastHeading_ - baseHeading(mode, targetYaw)));
        idle_ = 0.0f;
        recentring_ = false;
    }

    bool hadInput = false;
    if (applyInput) {
        axis.applyInput();
        hadInput = std::abs(axis.inputValue) > kNoInput;
    }

    if (!recentering.enabled || hadInput) {
        idle_ = 0.0f;
        recentring_ = false;
    } else {
        idle_ += dt;
        if (idle_ >= recentering.waitTime) {
            if (!recentring_) {
                recentring_ = true;
                // Taken once per recentring, so the blend runs from a fixed start and not from its
                // own moving result.
                recentreStart_ = axis.value;
            }
            const float goal = wrapDegrees(targetYaw - baseHeading(mode, targetYaw));
            const float s = recentering.duration > 0.0f
                                ? std::clamp((idle_ - recentering.waitTime) / recentering.duration, 0.0f, 1.0f)
                                : 1.0f;
            // Wrapping the difference takes the short way: from 170 to -170 it is +20, not -340.
            // With wait 1 and duration 2, an idle time of 2 gives s = 0.5 and adds 10.
            axis.setValue(recentreStart_ + wrapDegrees(goal - recentreStart_) * s);
        }
    }

    Result out;
    float heading = baseHeading(mode, targetYaw) + axis.value;
    switch (mode) {
        // Follows the target's pitch and roll too; the other modes use yaw only, so their offset
        // stays level.
        case BindingMode::LockToTarget: out.followSpace = targetRotation * yawRotation(axis.value); break;
        default: out.followSpace = yawRotation(heading); break;
    }
    out.position = targetPosition + out.followSpace * offset;

    lastPosition_ = out.position;
    lastMode_ = mode;
    lastHeading_ = wrapDegrees(heading);
    return out;
}

}  // namespace pkg::vcam
