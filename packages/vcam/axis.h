#pragma once
// Look axes of the orbiting cameras, how their follow space turns with the followed target,
// and re-centring the heading behind the target.
//
// Headings are yaw angles in degrees about world +y; heading 0 looks along +z and heading 90
// along +x (the way a Transform's yaw turns).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace engine {
class Transform;
}

namespace pkg::vcam {

enum class BindingMode {
    WorldSpace,               // the offset is in world axes; the heading axis is a world heading
    LockToTarget,             // the offset turns, pitches and rolls with the target
    LockToTargetWithWorldUp,  // the offset turns with the target's yaw only
    SimpleFollowWithWorldUp,  // the camera keeps the heading it has and trails the target
};

// One look axis. Its input is an amount per frame (like "Mouse X", pixels moved times a
// sensitivity), so `gain` maps it straight to value units and no time factor is applied.
struct AxisState {
    float value = 0.0f;
    float minValue = -180.0f;
    float maxValue = 180.0f;
    bool wrap = true;         ///< leaving one end comes back at the other; else clamped
    float gain = 3.0f;        ///< value units per unit of input
    bool invert = false;
    float inputValue = 0.0f;  ///< this frame's input; code may write it, a provider overwrites it

    void setValue(float v);
    // value += input * gain, then wrapped or clamped.
    void applyInput();
};

struct Recentering {
    bool enabled = false;
    float waitTime = 1.0f;  ///< seconds without look input before it begins (scaled time)
    float duration = 2.0f;  ///< seconds from the start value to the target's heading (scaled time)
};

// Degrees wrapped into (-180, 180].
float wrapDegrees(float degrees);
// Yaw of a world direction, degrees (0 for a vertical one).
float yawOf(const glm::vec3& direction);
glm::quat yawRotation(float degrees);
// Rotation whose +z is `forward`, with +y as close to `up` as it can be.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

// The per-camera state behind a heading axis: the heading simple follow trails with, the
// binding seen last (a change of binding keeps the camera where it is), and re-centring.
class HeadingTracker {
public:
    struct Result {
        glm::quat followSpace{1.0f, 0.0f, 0.0f, 0.0f};  // turns the follow offset into the world
        glm::vec3 position{0.0f};                      // target position + followSpace * offset
    };

    // One frame: applies the axis input (unless !applyInput), re-centres, and places the body.
    Result update(BindingMode mode, AxisState& axis, const Recentering& recentering,
                  const engine::Transform& target, const glm::vec3& offset, bool applyInput, float dt);
    // Forgets the trailed heading and any re-centring (the camera starts over next frame).
    void reset() { *this = HeadingTracker{}; }

    bool recentring() const { return recentring_; }

private:
    float baseHeading(BindingMode mode, float targetYaw) const;

    std::optional<glm::vec3> lastPosition_;
    std::optional<BindingMode> lastMode_;
    float lastHeading_ = 0.0f;
    float simpleBase_ = 0.0f;
    float idle_ = 0.0f;  // seconds without input while re-centring is enabled
    bool recentring_ = false;
    float recentreStart_ = 0.0f;
};

}  // namespace pkg::vcam
