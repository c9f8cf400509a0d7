#pragma once
// Turns the character's head toward a look target within neck limits, after the frame's
// movement. Switched off, the head returns to its rest pose.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <glm/gtc/quaternion.hpp>

namespace pkg::character {

class HeadTracking : public engine::Behaviour {
public:
    // Editor data.
    engine::Ref<engine::GameObject> head;        ///< the head bone; nothing happens without it
    engine::Ref<engine::GameObject> lookTarget;  ///< empty: the head rests
    float maxYaw = 70.0f;    ///< degrees either side of the body's facing
    float maxPitch = 40.0f;  ///< degrees up or down
    float turnRate = 8.0f;   ///< 1/s; higher follows faster

    void start() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};  // the head's local rotation at start
    bool hasRest_ = false;
};

}  // namespace pkg::character
