/*
 * Works out a camera's pose once per frame in a fixed order: body, aim, transform, shake. Each
 * stage builds on the one before, and the finished pose is kept in state_ for the brain to read.
 * Subclasses replace only the body stage.
 */
#include "packages/vcam/virtual_camera.h"

#include "packages/vcam/axis_input_provider.h"

#include "engine/core/runtime.h"

namespace pkg::vcam {

namespace {
// Orders activations across every camera; only comparisons matter, so one counter serves all.
std::uint64_t nextActivationStamp = 0;

engine::GameObject* objectOf(engine::Transform* t) { return t ? &t->gameObject() : nullptr; }
}  // namespace

void VirtualCamera::setFollow(engine::Transform* target) { follow = objectOf(target); }

void VirtualCamera::setLookAt(engine::Transform* target) { lookAt = objectOf(target); }

// Incrementing first leaves 0 for a camera that has never been enabled.
void VirtualCamera::onEnable() { activationStamp_ = ++nextActivationStamp; }

void VirtualCamera::resetState() {
    heading_.reset();
    noiseTime_ = 0.0;
}

AxisInputProvider* VirtualCamera::inputProvider() const {
    AxisInputProvider* p = getComponent<AxisInputProvider>();
    return p && p->enabled() ? p : nullptr;
}

bool VirtualCamera::placeBody(float dt, bool live, glm::vec3& position, glm::quat& rotation) {
    engine::GameObject* target = follow.get();
    if (body != BodyKind::Orbital || !target) return false;
    if (live) {
        if (AxisInputProvider* p = inputProvider()) orbital.xAxis.inputValue = p->getAxisValue(0);
    }
    const HeadingTracker::Result r = heading_.update(orbital.bindingMode, orbital.xAxis, orbital.recentering,
                                                     target->transform(), orbital.followOffset, live, dt);
    position = r.position;
    rotation = r.followSpace;
    return true;
}

void VirtualCamera::updateState(float dt, bool live) {
    const std::int64_t frame = engine::Runtime::current().time().frameCount();
    // The first call of a frame decides its dt and live flag. Without this guard a repeated call
    // would apply the look input and advance the shake twice.
    if (frame == updatedFrame_) return;
    updatedFrame_ = frame;

    engine::Transform& own = transform();
    glm::vec3 position = own.position();
    glm::quat rotation = own.rotation();
    // The result can be ignored: position and rotation already hold the camera's own transform,
    // and a body that is not placed leaves them untouched.
    placeBody(dt, live, position, rotation);
    if (engine::GameObject* target = lookAt.get()) {
        const glm::vec3 toTarget = target->transform().position() - position;
        // Closer than 0.00001 m to the look-at target there is no usable direction, so the body's
        // rotation stands.
        if (glm::dot(toTarget, toTarget) > 1e-10f) rotation = lookRotation(toTarget);
    }
    // Written before the shake is added, since a static camera starts the next frame from this
    // transform and the shake would pile up.
    own.setPositionAndRotation(position, rotation);

    state_.position = position;
    state_.rotation = rotation;
    state_.fieldOfView = fieldOfView;
    if (noiseProfile) {
        // The gain scales the step, not the total time, so changing it alters the pace without a
        // jump.
        noiseTime_ += static_cast<double>(dt * frequencyGain);
        const NoiseOffset n = sampleNoise(*noiseProfile, noiseTime_, amplitudeGain);
        state_.position += rotation * n.position;
        state_.rotation = glm::normalize(rotation * n.rotation);
    }
}

}  // namespace pkg::vcam
