#pragma once
// A virtual camera: a pose the real camera can take. The CameraBrain on the main camera puts
// the main camera at the live virtual camera of highest priority (see camera_brain.h); the
// virtual cameras themselves draw nothing.
//
// Each frame (driven by the brain) a camera works out its pose:
//   body:  Static     stays where its own transform is (cut-scene and interior cameras);
//          Orbital    follow target position + followSpace * followOffset, followSpace given
//                     by the binding mode and the heading axis (degrees around the target);
//                     without a follow target it stays where it is.
//   aim:   looks at the look-at target when there is one; else an orbital camera looks along
//          its follow space and a static one keeps its own rotation.
//   noise: with a noise profile set, a shake on top (not written to the transform).
// The pose without the shake is written to the camera's own transform, so what sits on its
// object (an audio listener) goes with it.
//
// Look input: a live camera reads its heading axis from an enabled AxisInputProvider on its
// object (axis 0); without one the axis keeps the input value code wrote.

#include "packages/vcam/axis.h"
#include "packages/vcam/noise.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <optional>

namespace pkg::vcam {

class AxisInputProvider;

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  ///< vertical, degrees
};

enum class BodyKind { Static, Orbital };

struct OrbitalFollow {
    glm::vec3 followOffset{0.0f, 2.0f, -6.0f};  ///< metres in follow space: x right, y up, z forward
    BindingMode bindingMode = BindingMode::LockToTargetWithWorldUp;
    AxisState xAxis;                            ///< heading around the target, degrees
    Recentering recentering;
};

class VirtualCamera : public engine::Behaviour {
public:
    // Editor data.
    int priority = 10;
    engine::Ref<engine::GameObject> follow;
    engine::Ref<engine::GameObject> lookAt;
    float fieldOfView = 60.0f;  ///< vertical, degrees
    BodyKind body = BodyKind::Orbital;
    OrbitalFollow orbital;
    std::optional<NoiseProfile> noiseProfile;  ///< empty: no shake
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;

    void setFollow(engine::Transform* target);
    void setLookAt(engine::Transform* target);
    // The orbital body, or null for a camera without one. Its follow offset may be written at
    // any time; it takes effect at the camera's next update.
    OrbitalFollow* orbitalBody() { return body == BodyKind::Orbital ? &orbital : nullptr; }

    // The pose of the last update, shake included.
    const CameraPose& state() const { return state_; }
    // Bigger is more recent: the order in which cameras were last switched on.
    std::uint64_t activationStamp() const { return activationStamp_; }

    // Works out this frame's pose; a second call in the same frame does nothing. `live`: this
    // camera is what the brain shows, so it takes look input.
    void updateState(float dt, bool live);
    // Drops what the camera remembers between frames (trailed heading, re-centring, shake time).
    virtual void resetState();

    void onEnable() override;

protected:
    // Places the body (position and the rotation to use without a look-at target). False: the
    // camera has no moving body this frame and stays at its transform.
    virtual bool placeBody(float dt, bool live, glm::vec3& position, glm::quat& rotation);
    AxisInputProvider* inputProvider() const;

private:
    HeadingTracker heading_;
    CameraPose state_;
    double noiseTime_ = 0.0;
    std::int64_t updatedFrame_ = -1;
    std::uint64_t activationStamp_ = 0;
};

}  // namespace pkg::vcam
